#pragma once
// `tenfold --restore-save FILE.json [--data-dir DIR]`: the inverse of --dump-save. Reads a JSON
// object of record fields by name, as --dump-save prints them, checks every field and writes the
// record as the save file of the data folder, so any board, tray and record can be set up without
// knowing the file's encoding.
//
// A field left out keeps the value of a new record; a field the record does not have is an error.
// Each field must have its type (bools, integers in their width and sound range, a string, lists
// of their lengths, dates as "YYYY-MM-DDTHH:MM:SS.mmm" local time).
#include <iosfwd>
#include <string>

namespace tenfold {
class GameData;
}

namespace app {

// Checks the JSON text and fills `record` from it: "" when it is a sound record that fits a save
// file, else the line to print (naming the field). `record` starts as a new record.
std::string ParseRestoreRecord(const std::string& text, tenfold::GameData& record);

// 0 after writing the save (one line on out naming it); 2 after one line on err naming the field,
// or the file when it is not a JSON object; 1 after one line on err when the data folder is in use
// by a running game or the save cannot be written.
int RestoreSave(const std::string& jsonFile, const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
