// The change-directory dialog's path rules.
#include "files/dir_paths.h"

namespace qv {

std::string chdir_path_for_entry(const std::string& name, const std::string& current) {
  if (name == "..") {
    std::string path = "\\" + current;
    size_t cut = path.find_last_of('\\');
    // "A\B" becomes "\A\B", cut at 2 to "\A"; "A" cuts at 0 and gives the root.
    return cut == 0 ? std::string("\\") : path.substr(0, cut);
  }
  if (!name.empty() && name[0] == '.') return "\\.";
  // At the root no second backslash is added: "\NAME".
  return "\\" + current + (current.empty() ? "" : "\\") + name;
}

std::string chdir_path_for_typed(const std::string& typed) {
  std::string path = !typed.empty() && typed[0] == '\\' ? typed : "\\" + typed;
  // "DOS\" becomes "\DOS"; an empty text stays "\".
  if (path.size() > 1 && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace qv
