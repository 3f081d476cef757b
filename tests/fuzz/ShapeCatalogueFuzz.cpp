// Fuzz target for the piece catalogue file. Whatever the text, what loads must be a catalogue the
// tray can deal from: every kept template within the board, with a square, a short name and a
// group the tray has.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/board/ShapeCatalogue.h"

using tenfold::ShapeCatalogue;
using tenfold::ShapeData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ShapeCatalogue catalogue = ShapeCatalogue::Parse(fuzz::AsText(data, size), "shapes.txt");
    fuzz::Require(catalogue.groupShapeIndex.size() == catalogue.shapes.size());
    fuzz::Require(catalogue.groupNames.size() <= static_cast<std::size_t>(ShapeCatalogue::MAX_GROUPS));
    for (std::size_t i = 0; i < catalogue.shapes.size(); ++i) {
        const ShapeData& shape = catalogue.shapes[i];
        const int group = catalogue.groupShapeIndex[i];
        fuzz::Require(group >= 0 && static_cast<std::size_t>(group) < catalogue.groupNames.size());
        fuzz::Require(!shape.name.empty() && shape.name.size() <= ShapeCatalogue::MAX_NAME_LENGTH);
        fuzz::Require(shape.columns >= 1 && shape.columns <= ShapeCatalogue::MAX_SIDE);
        fuzz::Require(shape.rows >= 1 && shape.rows <= ShapeCatalogue::MAX_SIDE);
        fuzz::Require(shape.board.size() == static_cast<std::size_t>(shape.rows));
        for (const ShapeData::Row& row : shape.board) {
            fuzz::Require(row.columns.size() == static_cast<std::size_t>(shape.columns));
        }
        fuzz::Require(shape.SquareCount() > 0);
    }
    return 0;
}
