// Images kept under names in insertion order, and loading every picture file of a folder.
#pragma once

#include "platform/image.h"

#include <memory>
#include <string>
#include <vector>

class GraphicPile {
  public:
    int count = 0;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<TImage>> images;

    static std::shared_ptr<GraphicPile> Create();

    // The image of the first entry with exactly this name; fatal error when there is none.
    std::shared_ptr<TImage> named(const std::string& name) const;
    // The image at index 0 .. count - 1; fatal error otherwise.
    std::shared_ptr<TImage> numbered(int index) const;
    // The index of the first entry with exactly this name; fatal error when there is none.
    int getIndex(const std::string& name) const;

    // Appends the picture at `path`, handle at its centre; fatal error if it cannot be loaded.
    int add(const std::string& name, const std::string& path);
    // Appends the picture at `path` resized to width x height, handle at its top-left corner;
    // fatal error if no image can be made.
    int addandscale(const std::string& name, const std::string& path, int width, int height);
    // Prints every name, one line each, in insertion order.
    int PrintContents() const;
};

// Adds every entry of `dir` ending in ".png", ".jpg" or ".gif" and not starting with "." to
// the pile under its name without extension, in listing order.
int LoadImagesFromDir(const std::string& dir, const std::shared_ptr<GraphicPile>& pile);
// As above, but resized to width x height, and hidden entries are loaded too.
int LoadScaledImagesFromDir(const std::string& dir, const std::shared_ptr<GraphicPile>& pile,
                            int width, int height);
