/*
 * Turns the catalogue text into templates, one line at a time. LoadFile reads the text and hands
 * it to Parse, whose Parser gathers rows in a pending template. A blank line, a header, a group
 * line or the end of the text closes that template, and only then is it checked as a whole and
 * stored. An accepted template adds one entry to shapes and one to groupShapeIndex, so the two
 * stay parallel. Parse checks the rotation order last, on the finished groups. Problems in the
 * text are logged and counted, and the rest is still read.
 */
#include "game/board/ShapeCatalogue.h"

#include <optional>
#include <unordered_set>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace tenfold {
namespace {

// Returns a view into the argument, so the text behind it must outlive the result. The carriage
// return is in the set because Parse splits at '\n' alone, and CRLF text leaves one at the end of
// a line.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// One template while its rows are being read.
struct Pending {
    ShapeData shape;
    int headerLine = 0;
    // Set at the first error in the template. It stays pending so that its later rows are
    // swallowed without more messages, and Finish then drops it.
    bool broken = false;
};

class Parser {
public:
    Parser(ShapeCatalogue& out, std::string_view source) : _out(out), _source(source) {}

    void Line(std::string_view raw, int number) {
        _line = number;
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            Finish();
            return;
        }
        // A comment line does not call Finish, so it may stand between two rows of one template
        // without splitting it.
        if (line.front() == ';') return;
        if (line.front() == '[') {
            Finish();
            Header(line);
            return;
        }
        // The character after the word must be a blank or nothing: 'groups' is no group line and
        // falls through to CellRow.
        if (line.rfind("group", 0) == 0 && (line.size() == 5 || line[5] == ' ' || line[5] == '\t')) {
            Finish();
            Group(Trim(line.substr(5)));
            return;
        }
        CellRow(line);
    }

    void End() { Finish(); }

private:
    void Error(const std::string& message) {
        ++_out.errors;
        engine::Log::Error(std::string(_source) + ":" + std::to_string(_line) + ": " + message);
    }

    void Group(std::string_view name) {
        _groupName = name.empty() ? "group at line " + std::to_string(_line) : std::string(name);
        _groupNumber.reset();
        _inGroup = true;
        _groupSkipped = false;
    }

    void Header(std::string_view line) {
        const auto close = line.find(']');
        const std::string_view name =
            close == std::string_view::npos ? std::string_view{} : Trim(line.substr(1, close - 1));
        if (close == std::string_view::npos || name.empty() || !Trim(line.substr(close + 1)).empty()) {
            Error("malformed template header '" + std::string(line) + "' (write [Name])");
            // The rows below a malformed header belong to no template; this keeps CellRow from
            // reporting them on top of the header.
            _skipRows = true;
            return;
        }
        _pending.emplace();
        _pending->shape.name = std::string(name);
        _pending->headerLine = _line;
        _skipRows = false;
        if (name.size() > ShapeCatalogue::MAX_NAME_LENGTH) {
            // The name goes into every log line about it and into saves: keep it short.
            _pending->shape.name = std::string(name.substr(0, 20)) + "...";
            Error("template name [" + _pending->shape.name + "] is longer than " +
                  std::to_string(ShapeCatalogue::MAX_NAME_LENGTH) + " characters; template skipped");
            _pending->broken = true;
        } else if (!_inGroup) {
            Error("template [" + _pending->shape.name + "] comes before any 'group' line; template skipped");
            _pending->broken = true;
        }
    }

    void CellRow(std::string_view line) {
        if (!_pending) {
            if (!_skipRows) Error("cell row '" + std::string(line) + "' outside any template");
            _skipRows = true;  // one message per stray block
            return;
        }
        if (_pending->broken) return;
        ShapeData& shape = _pending->shape;
        for (char ch : line) {
            if (ch != '#' && ch != '.') {
                Error("unexpected character '" + std::string(1, ch) + "' in [" + shape.name +
                      "] (cells are '#' or '.'); template skipped");
                _pending->broken = true;
                return;
            }
        }
        // rows counts the rows already stored, so with MAX_SIDE at 10 the eleventh row is refused.
        // The length test comes before the cast to int below.
        if (line.size() > static_cast<std::size_t>(ShapeCatalogue::MAX_SIDE) ||
            shape.rows >= ShapeCatalogue::MAX_SIDE) {
            Error("[" + shape.name + "] is larger than the board (" + std::to_string(ShapeCatalogue::MAX_SIDE) + " x " +
                  std::to_string(ShapeCatalogue::MAX_SIDE) + " squares); template skipped");
            _pending->broken = true;
            return;
        }
        const int width = static_cast<int>(line.size());
        // The first row sets the width, which later ones must match: after '#.' a row '###' is
        // refused as 3 cells against 2.
        if (shape.rows > 0 && width != shape.columns) {
            Error("row " + std::to_string(shape.rows + 1) + " of [" + shape.name + "] has " + std::to_string(width) +
                  " cells, the rows above have " + std::to_string(shape.columns) + "; template skipped");
            _pending->broken = true;
            return;
        }
        shape.columns = width;
        ShapeData::Row row(width);
        for (int c = 0; c < width; ++c)
            row.columns[static_cast<std::size_t>(c)] = line[static_cast<std::size_t>(c)] == '#';
        shape.board.push_back(std::move(row));
        ++shape.rows;
    }

    void Finish() {
        if (!_pending) return;
        Pending done = std::move(*_pending);
        _pending.reset();
        if (done.broken) return;
        // _line already points at the line that closed the template, so errors about the whole
        // template borrow the header's number. It is put back afterwards because Header and Group
        // use it next.
        const int saveLine = _line;
        _line = done.headerLine;
        // GroupNumber comes last in this chain because it may add a group to the catalogue; an
        // empty or duplicate template must not cause that.
        if (done.shape.SquareCount() == 0) {
            Error("template [" + done.shape.name + "] has no squares; skipped");
        } else if (_names.count(done.shape.name) != 0) {
            Error("template [" + done.shape.name + "] is defined twice; this one is skipped");
        } else if (const std::optional<int> group = GroupNumber()) {
            _names.insert(done.shape.name);
            _out.shapes.push_back(std::move(done.shape));
            _out.groupShapeIndex.push_back(*group);
        }
        _line = saveLine;
    }

    // The number of the current group, given out when its first template is accepted, so a group
    // whose templates are all broken takes no number.
    std::optional<int> GroupNumber() {
        if (_groupNumber) return _groupNumber;
        if (_groupSkipped) return std::nullopt;
        if (static_cast<int>(_out.groupNames.size()) >= ShapeCatalogue::MAX_GROUPS) {
            Error("more than " + std::to_string(ShapeCatalogue::MAX_GROUPS) + " groups; group '" + _groupName +
                  "' and its templates are skipped");
            _groupSkipped = true;
            return std::nullopt;
        }
        _groupNumber = static_cast<int>(_out.groupNames.size());
        _out.groupNames.push_back(_groupName);
        return _groupNumber;
    }

    ShapeCatalogue& _out;
    std::string_view _source;
    int _line = 0;
    std::optional<Pending> _pending;
    bool _skipRows = false;
    bool _inGroup = false;
    bool _groupSkipped = false;
    std::string _groupName;
    std::optional<int> _groupNumber;
    std::unordered_set<std::string> _names;  // of the accepted templates
};

}  // namespace

ShapeCatalogue ShapeCatalogue::LoadDefault() { return LoadFile(engine::Application::assetsPath() + "/" + FILE_NAME); }

ShapeCatalogue ShapeCatalogue::LoadFile(const std::string& path) {
    std::string text;
    const engine::FileSystem::ReadResult read = engine::FileSystem::ReadRegularFile(path, MAX_FILE_BYTES, text);
    if (!read) {
        ShapeCatalogue empty;
        empty.errors = 1;
        empty.readError = read.message;
        engine::Log::Error("Piece catalogue: " + read.message);
        return empty;
    }
    return Parse(text, path);
}

ShapeCatalogue ShapeCatalogue::Parse(std::string_view text, std::string_view source) {
    ShapeCatalogue catalogue;
    Parser parser(catalogue, source);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // When no newline is left, end is npos and substr takes the whole remainder. The break
        // then stops the loop before end + 1 could wrap round to 0 and repeat the line forever.
        parser.Line(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // The last template may have no blank line after it; without this call it would be lost.
    parser.End();
    if (catalogue.shapes.empty()) {
        ++catalogue.errors;
        engine::Log::Error(std::string(source) + ": the piece catalogue holds no template");
    }
    catalogue.CheckRotationGroups(source);
    return catalogue;
}

void ShapeCatalogue::CheckRotationGroups(std::string_view source) {
    for (int g = 0; g < static_cast<int>(groupNames.size()); ++g) {
        std::vector<const ShapeData*> members;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (groupShapeIndex[i] == g) members.push_back(&shapes[i]);
        }
        for (std::size_t j = 0; j < members.size(); ++j) {
            // The modulo joins the last template to the first: in a group of four, j = 3 is
            // compared with (3 + 1) % 4 = 0. A lone template is compared with itself, which holds
            // only when a quarter turn leaves its cells unchanged.
            const ShapeData& next = *members[(j + 1) % members.size()];
            if (!members[j]->RotatedClockwise().SameCells(next)) {
                ++errors;
                engine::Log::Error(std::string(source) + ": group '" + groupNames[static_cast<std::size_t>(g)] +
                                   "' breaks the rotation rule: the clockwise quarter turn of [" + members[j]->name +
                                   "] is not [" + next.name + "]");
            }
        }
    }
}

}  // namespace tenfold
