/*
 * Keeps images in parallel name and image vectors in insertion order, with count tracking their
 * length. Lookups by name use a linear search that returns the first match, so a later entry with
 * a duplicate name can only be reached by index. add and addandscale both append the entry first
 * and then fill in its image. The folder loaders list a directory, keep the entries with a picture
 * extension and pass each one to add or addandscale. Every failed lookup or load ends in
 * RuntimeError with one of the fixed messages.
 */
#include "toolkit/graphic_pile.h"

#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"

#include <algorithm>

namespace {

const char* const kNoName = "Asked for a graphic (by name) from a GraphicPile that doesnt exist!";
const char* const kNoIndex = "Asked for a graphic (by index) from a GraphicPile that doesnt exist!";
const char* const kNoIndexForName =
    "Asked for a graphic's index (by name) from a GraphicPile, and it doesnt exist!";
const char* const kCannotLoad = "Couldnt load image! might not exist!";

// Index of the first entry named exactly `name`, or -1.
int find(const GraphicPile& pile, const std::string& name) {
    auto it = std::find(pile.names.begin(), pile.names.end(), name);
    return it == pile.names.end() ? -1 : static_cast<int>(it - pile.names.begin());
}

// Appends an entry whose image is still to be loaded; returns its index.
int append(GraphicPile& pile, const std::string& name) {
    // count, names and images grow together here, so count - 1 is the new slot in both vectors.
    ++pile.count;
    pile.names.push_back(name);
    // The slot holds an empty pointer until add or addandscale stores an image in it.
    pile.images.emplace_back();
    return pile.count - 1;
}

// Whether the entry name ends in one of the picture extensions, exactly and case-sensitively.
bool hasPictureExtension(const std::string& name) {
    // Names shorter than four characters cannot hold an extension, and this keeps entry[0] in
    // range for the hidden check below. Upper-case extensions such as .PNG do not match.
    if (name.size() < 4) return false;
    const std::string ext = name.substr(name.size() - 4);
    return ext == ".jpg" || ext == ".gif" || ext == ".png";
}

// Calls `addEntry(name, path)` for every picture entry of the folder, in listing order.
template <class AddEntry>
void forEachPicture(const std::string& dir, bool skipHidden, AddEntry addEntry) {
    // The trailing slash lets both the listing and each file path be built from the folder plus
    // the entry name.
    const std::string folder = dir + "/";
    for (const std::string& entry : LoadDir(folder)) {
        if (!hasPictureExtension(entry)) continue;
        if (skipHidden && entry[0] == '.') continue;
        addEntry(StripAll(entry), folder + entry);
    }
}

} // namespace

std::shared_ptr<GraphicPile> GraphicPile::Create() {
    return std::make_shared<GraphicPile>();
}

std::shared_ptr<TImage> GraphicPile::named(const std::string& name) const {
    const int i = find(*this, name);
    if (i < 0) RuntimeError(kNoName);
    return images[i];
}

std::shared_ptr<TImage> GraphicPile::numbered(int index) const {
    // The bound is count, the length kept in step by append.
    if (index < 0 || index >= count) RuntimeError(kNoIndex);
    return images[index];
}

int GraphicPile::getIndex(const std::string& name) const {
    const int i = find(*this, name);
    if (i < 0) RuntimeError(kNoIndexForName);
    return i;
}

int GraphicPile::add(const std::string& name, const std::string& path) {
    const int i = append(*this, name);
    images[i] = LoadImage(path);
    if (!images[i]) RuntimeError(kCannotLoad);
    MidHandleImage(images[i]);
    return 0;
}

int GraphicPile::addandscale(const std::string& name, const std::string& path, int width,
                             int height) {
    const int i = append(*this, name);
    // The resizer gives no pixel map for a size below 1; that is the load error too.
    auto source = LoadPixmap(path);
    auto scaled = source ? ResizePixmap(*source, width, height) : nullptr;
    // If either the load or the resize yields nothing, images[i] stays empty and the check below
    // reports it.
    if (scaled) images[i] = LoadImage(scaled);
    if (!images[i]) RuntimeError(kCannotLoad);
    return 0;
}

int GraphicPile::PrintContents() const {
    for (const std::string& name : names)
        Print(name);
    return 0;
}

int LoadImagesFromDir(const std::string& dir, const std::shared_ptr<GraphicPile>& pile) {
    // true skips entries whose names start with '.'.
    forEachPicture(dir, true, [&](const std::string& name, const std::string& path) {
        pile->add(name, path);
    });
    return 0;
}

int LoadScaledImagesFromDir(const std::string& dir, const std::shared_ptr<GraphicPile>& pile,
                            int width, int height) {
    forEachPicture(dir, false, [&](const std::string& name, const std::string& path) {
        pile->addandscale(name, path, width, height);
    });
    return 0;
}
