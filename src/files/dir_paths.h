// The paths the change-directory dialog hands to DOS: from the directory under the
// cursor, or from a typed path that always counts from the root of the current drive.
#pragma once

#include <string>

namespace qv {

// name: the entry under the cursor (a directory); current: the current directory as DOS
// gives it, without drive and leading backslash ("" at the root).
std::string chdir_path_for_entry(const std::string& name, const std::string& current);
// The typed text with a backslash in front and no final one (unless it is the root).
std::string chdir_path_for_typed(const std::string& typed);

}  // namespace qv
