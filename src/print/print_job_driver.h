// The steps of a print job that the browser's job and the command line share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PrintCore;

// How one file's copies ended: go on with the next file, or the whole job is over.
enum class FileEnd : uint8_t { next_file, job_over };

// The name a printer shows for a job of these files: the file's own name (without the
// directories, cut at the last of separators) for one file, "N files" for several.
// Host paths part at "/"; DOS paths at "\\" and after a drive's ":".
std::string printer_job_title(const std::vector<std::string>& files, const char* separators = "/");
constexpr const char* kDosSeparators = "\\:/";

// The start codes of a job (none for a redirect with its codes off).
void start_job(PrintCore& p);
// Prints job_file_name copies_left times as a tagged file does: page numbers from 1 for
// every copy; abort_code this_file skips the remaining copies.
FileEnd print_tagged_file(PrintCore& p);
// The cursor file's confirmation at the cursor cell: true to print job_file_name (which
// the user may have replaced by typing another path).
bool confirm_cursor_file(PrintCore& p);
// Start and last page; false when cancelled (print_now FFh).
bool ask_page_range(PrintCore& p);

// The progress window of one file copy and its bar.
void open_progress_window(PrintCore& p);
void close_progress_window(PrintCore& p);
// After each formatted chunk: advances the bar by the chunk's length.
void advance_progress(PrintCore& p, uint32_t chunk_length);

}  // namespace qv
