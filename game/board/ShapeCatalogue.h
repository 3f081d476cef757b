#pragma once
// The piece catalogue file: the templates the tray deals from, grouped into rotation families.
//
// The file is plain text a designer edits by hand (assets/shapes.txt):
//
//   ; comment                 ';' starts a comment line; blank lines end a template's rows
//   group Corner              starts a rotation group; groups are numbered 0, 1, ... in file order
//   [Shape6.1]                a template of the current group, named as the saved game stores it
//   #.                        its rows, top row first: '#' holds a square, '.' is empty
//   ##
//
// Within a group each template must be the clockwise quarter turn of the one before it and the
// last must turn into the first; a template that looks the same after a quarter turn is alone
// in its group. The loader checks that rule and reports a group that breaks it, but keeps it.
//
// A malformed template (ragged row, unknown cell character, no squares, duplicate name, no group,
// wider or taller than the board, a name longer than MAX_NAME_LENGTH) is reported with the file
// and line and skipped; the rest of the file still loads. At most MAX_GROUPS groups are kept (the
// tray has that many group lists). The file is read only if it is a regular file of at most
// MAX_FILE_BYTES; loading takes time linear in its size.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/ShapeData.h"

namespace tenfold {

class ShapeCatalogue {
public:
    static constexpr int MAX_GROUPS = 9;
    static constexpr int MAX_SIDE = 10;  // squares: the board's side, so every template can be placed
    static constexpr std::size_t MAX_NAME_LENGTH = 64;
    static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;
    static constexpr const char* FILE_NAME = "shapes.txt";

    std::vector<ShapeData> shapes;        // file order
    std::vector<int> groupShapeIndex;     // group of each entry of `shapes`
    std::vector<std::string> groupNames;  // by group number
    int errors = 0;                       // problems logged while loading
    std::string readError;                // "cannot read PATH: why" when the file could not be read

    // The catalogue in the asset folder; a file that cannot be read is logged (one line naming
    // it) and gives an empty catalogue.
    static ShapeCatalogue LoadDefault();
    static ShapeCatalogue LoadFile(const std::string& path);
    // `source` names the text in log lines (the file path).
    static ShapeCatalogue Parse(std::string_view text, std::string_view source);

private:
    void CheckRotationGroups(std::string_view source);
};

}  // namespace tenfold
