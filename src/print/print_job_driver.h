// The steps of a print job that the browser's job and the command line share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct Program;

// How one file's copies ended: go on with the next file, or the whole job is over.
enum class FileEnd : uint8_t { next_file, job_over };

// The name a printer shows for a job of these files: the file's own name (without its
// directories) for one file, "N files" for several.
std::string printer_job_title(const std::vector<std::string>& files);

// The start codes of a job (none for a redirect with its codes off).
void start_job(Program& p);
// Prints job_file_name copies_left times as a tagged file does: page numbers from 1 for
// every copy; abort_code 1 skips the remaining copies.
FileEnd print_tagged_file(Program& p);
// The copies field on row 0 (screen only).
void show_copies(Program& p, uint8_t count);
// The cursor file's confirmation at the cursor cell: true to print job_file_name (which
// the user may have replaced by typing another path).
bool confirm_cursor_file(Program& p);
// Start and last page; false when cancelled (print_now FFh).
bool ask_page_range(Program& p);

// The progress window of one file copy and its bar.
void open_progress_window(Program& p);
void close_progress_window(Program& p);
// After each formatted chunk: advances the bar by the chunk's length.
void advance_progress(Program& p, uint32_t chunk_length);

}  // namespace qv
