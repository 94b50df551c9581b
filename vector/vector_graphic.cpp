#include "vector/vector_graphic.h"

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "toolkit/word.h"

#include <algorithm>

namespace {

// One line of the file: the values in decimal, separated by single spaces.
std::string joinFields(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) text += ' ';
        text += IntToText(value);
    }
    return text;
}

// Field `index` (from 1) of a line as a lenient integer; a missing field gives 0.
int intField(const std::string& text, int index) {
    return TextToInt(word(text, " ", index));
}

// Reads the rows of one section whose header count is `announced` (the last row's index).
// Rows past the tables' end are read and dropped, so the next section starts where the file
// has it; the count kept is cut to the last table row.
template <class ReadRow> int readSection(TStream& file, int announced, ReadRow readRow) {
    const int kept = std::min(announced, vectorGraphic::lastRow);
    for (int row = 0; row <= kept; ++row)
        readRow(row, ReadLine(file));
    for (int extra = announced - kept; extra > 0 && !Eof(file); --extra)
        ReadLine(file);
    return kept;
}

} // namespace

std::shared_ptr<vectorGraphic> vectorGraphic::create(const std::string& url) {
    auto graphic = std::make_shared<vectorGraphic>();
    graphic->scale = 1.0;
    graphic->load(url);
    return graphic;
}

std::shared_ptr<vectorGraphic> vectorGraphic::createEmpty() {
    auto graphic = std::make_shared<vectorGraphic>();
    graphic->scale = 1.0;
    return graphic;
}

int vectorGraphic::save(const std::string& url) {
    // Only a freshly emptied file is written, so no tail of an older, longer one survives.
    auto created = CreateFile(url);
    if (!created) return 0;
    CloseFile(*created);
    auto file = OpenFile(url, true, true);
    if (!file) return 0;
    writeTo(*file);
    CloseFile(*file);
    return 0;
}

void vectorGraphic::writeTo(TStream& file) const {
    // Counts past the tables are cut to the last row, so the file always matches its header.
    const int points = std::min(numPoints, lastRow);
    const int conns = std::min(numConns, lastRow);
    WriteLine(file, joinFields({points, conns, symmetrical}) + " " + RealToText(scale));
    for (int i = 0; i <= points; ++i) {
        const auto& p = point[i];
        WriteLine(file, joinFields({p[0], p[1], p[2], p[3], p[4], p[5]}));
    }
    for (int c = 0; c <= conns; ++c) {
        const auto& ends = conn[c];
        const auto& rgb = connCol[c];
        WriteLine(file, joinFields({ends[0], ends[1], rgb[0], rgb[1], rgb[2], ends[2]}));
    }
}

int vectorGraphic::load(const std::string& url) {
    auto file = OpenFile(url, true, true);
    Print(url);
    // A file that cannot be opened leaves the graphic as it was.
    if (!file) return 0;
    readFrom(*file);
    CloseFile(*file);
    return 0;
}

void vectorGraphic::readFrom(TStream& file) {
    const std::string header = ReadLine(file);
    const int announcedPoints = intField(header, 1);
    const int announcedConns = intField(header, 2);
    symmetrical = intField(header, 3);
    scale = TextToReal(word(header, " ", 4));

    numPoints = readSection(file, announcedPoints, [this](int row, const std::string& text) {
        for (int column = 0; column < 6; ++column)
            point[row][column] = intField(text, column + 1);
    });
    numConns = readSection(file, announcedConns, [this](int row, const std::string& text) {
        conn[row][0] = intField(text, 1);
        conn[row][1] = intField(text, 2);
        connCol[row][0] = intField(text, 3);
        connCol[row][1] = intField(text, 4);
        connCol[row][2] = intField(text, 5);
        conn[row][2] = intField(text, 6);
    });
}
