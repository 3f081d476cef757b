#pragma once
// `tenfold --dump-save [FILE]`: prints a save file as JSON, every field by its name, in the
// record's field order. Lists are arrays (an empty tray slot is null), dates are local
// "YYYY-MM-DDTHH:MM:SS.mmm" strings. Only a regular file is read, without blocking and at most the
// size of a save file, so a FIFO or a device given as FILE costs nothing.
#include <iosfwd>
#include <string>

namespace app {

// 0 after printing the record to out; 1 after one error line on err when the file is missing,
// cannot be read, or is not a save file.
int DumpSave(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace app
