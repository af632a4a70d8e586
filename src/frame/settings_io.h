// Reading and writing the settings record, and the screen shown when it cannot be saved.
#pragma once

namespace qv {

struct Program;

// Reads up to 362 bytes of config_path over the start of the record; a short file
// leaves the defaults of the tail. True when the file opened (a 0-byte file counts).
bool load_settings(Program& p);
// Writes the whole record to config_path, copy_in_progress cleared. True on success.
bool save_settings(Program& p);
// The data-path error screen: waits for a key or a mouse button.
void show_data_path_error(Program& p);

}  // namespace qv
