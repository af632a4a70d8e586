// Parsing the command line's options and applying them to the settings of one run.
#include "cli/cli_options.h"

#include <cstdlib>

#include "console/settings_record.h"

namespace qv {

namespace {

// Upper limit for either margin; the right one may also be 0 for none.
constexpr int kMaxMargin = 255;
constexpr uint16_t kMinMarginGap = 20;  // the margin entry keeps the right margin this far out

// Typed page numbers stop one below that mark, so 4294967295 is refused and cannot be taken for an
// open range.
constexpr uint32_t kLastPage = 0xFFFFFFFEu;  // 0xFFFFFFFF is "to the end"

// Accepts decimal digits only: strtoull alone would also take a sign or leading blanks. Ten
// characters at most keep the value well inside 64 bits, so it cannot overflow before the
// comparison with max; eleven are refused even when they are leading zeros. max has to fit T, as
// the result is cast. On failure out is untouched.
template <typename T>
bool parse_uint(const std::string& s, uint64_t max, T& out) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  uint64_t v = std::strtoull(s.c_str(), nullptr, 10);
  if (v > max) return false;
  out = static_cast<T>(v);
  return true;
}

// Reads "A", "A<sep>B" or "A<sep>". A lone number sets both ends, so "7" gives 7 and 7. An empty
// second half sets open_end and leaves b as it was, so the caller must look at open_end before
// using b. An empty first half fails, and so does a second separator, since it is no digit.
template <typename T>
bool parse_pair(const std::string& s, char sep, uint64_t max, T& a, T& b, bool& open_end) {
  size_t at = s.find(sep);
  open_end = false;
  if (at == std::string::npos) {
    if (!parse_uint(s, max, a)) return false;
    b = a;
    return true;
  }
  if (!parse_uint(s.substr(0, at), max, a)) return false;
  std::string rest = s.substr(at + 1);
  if (rest.empty()) {
    open_end = true;
    return true;
  }
  return parse_uint(rest, max, b);
}

// Holds references to the caller's arguments, options and error text, so all three must outlive
// it. The index starts at 1 because args[0] is the command.
struct Parser {
  const std::vector<std::string>& args;
  CliOptions& o;
  std::string& error;
  size_t i = 1;

  // Returns false so that a caller can set the message and stop in one statement.
  bool fail(const std::string& msg) {
    error = msg;
    return false;
  }

  // The value of an option: "--opt=value" or the next argument.
  bool value(const std::string& opt, const std::string& inline_value, bool has_inline,
             std::string& v) {
    // The flag is separate from the text because "--to=" does have a value, an empty one, and must
    // not swallow the next argument.
    if (has_inline) {
      v = inline_value;
      return true;
    }
    if (i + 1 >= args.size()) return fail("option " + opt + " needs a value");
    // Moves the index on, so run() does not see the value again as a file. The argument is taken
    // as it stands, even when it begins with a dash.
    v = args[++i];
    return true;
  }

  // The upper limit is checked during parsing and the lower one after it, so out may already hold
  // a number that is too small when this returns false.
  bool number(const std::string& opt, const std::string& v, long min, long max, uint16_t& out) {
    if (!parse_uint(v, max, out) || out < min)
      return fail("option " + opt + ": '" + v + "' is not a number from " + std::to_string(min) +
                  " to " + std::to_string(max));
    return true;
  }

  bool option(const std::string& arg) {
    // Splits at the first equals sign only, so "--to=a=b" gives the value "a=b".
    size_t eq = arg.find('=');
    bool has_inline = eq != std::string::npos;
    std::string opt = has_inline ? arg.substr(0, eq) : arg;
    std::string inl = has_inline ? arg.substr(eq + 1) : std::string();
    auto flag = [&](bool& f) {
      if (has_inline) return fail("option " + opt + " takes no value");
      f = true;
      return true;
    };
    std::string v;
    uint16_t n = 0;
    if (opt == "--help" || opt == "-h") return flag(o.help);
    if (opt == "--version" || opt == "-V") return flag(o.version);
    if (opt == "--redirect") return flag(o.redirect);
    if (opt == "--line-numbers") return flag(o.line_numbers);
    if (opt == "--box") return flag(o.box);
    if (opt == "--filter") return flag(o.filter);
    if (opt == "--verbose") return flag(o.verbose);
    if (opt == "--header" || opt == "--no-header") {
      // The dummy borrows flag's check against an inline value; the header itself has three
      // states: on, off and not given. When both options appear, the later one wins.
      bool dummy = false;
      if (!flag(dummy)) return false;
      o.header = opt == "--header";
      return true;
    }
    if (opt == "--to") {
      if (!value(opt, inl, has_inline, v)) return false;
      if (v.empty()) return fail("option --to needs a destination");
      o.to = v;
      return true;
    }
    if (opt == "--encoding") {
      if (!value(opt, inl, has_inline, v)) return false;
      TextEncoding e{};
      if (!parse_text_encoding(v, e))
        return fail("option --encoding: '" + v + "' is not " + kTextEncodingNames);
      o.encoding = e;
      return true;
    }
    if (opt == "--codepage") {
      if (!value(opt, inl, has_inline, v)) return false;
      if (v.empty()) return fail("option --codepage needs a code page");
      o.codepage = v;
      return true;
    }
    if (opt == "--settings") {
      if (!value(opt, inl, has_inline, v)) return false;
      if (v.empty()) return fail("option --settings needs a file");
      o.settings_file = v;
      return true;
    }
    if (opt == "--mode") {
      // The order matters: value() fills v before number() reads it.
      if (!value(opt, inl, has_inline, v) || !number(opt, v, 0, 3, n)) return false;
      o.mode = static_cast<uint8_t>(n);
      return true;
    }
    if (opt == "--page-length") {
      if (!value(opt, inl, has_inline, v) || !number(opt, v, 1, 255, n)) return false;
      o.page_length = n;
      return true;
    }
    if (opt == "--skip") {
      if (!value(opt, inl, has_inline, v) || !number(opt, v, 0, 255, n)) return false;
      o.skip = n;
      return true;
    }
    if (opt == "--copies") {
      if (!value(opt, inl, has_inline, v) || !number(opt, v, 1, 99, n)) return false;
      o.copies = static_cast<uint8_t>(n);
      return true;
    }
    if (opt == "--margins") {
      if (!value(opt, inl, has_inline, v)) return false;
      uint16_t l = 0, r = 0;
      bool open_end = false;
      // The comma is looked for first because parse_pair would accept "10" as 10 and 10; "10," is
      // refused through open_end.
      if (v.find(',') == std::string::npos || !parse_pair(v, ',', kMaxMargin, l, r, open_end) ||
          open_end)
        return fail("option --margins: '" + v + "' is not LEFT,RIGHT");
      // With a left margin of 10 the right one must be 0 or at least 30. As it cannot pass 255, a
      // left margin above 235 goes only with 0.
      if (r != 0 && r < l + kMinMarginGap)
        return fail("option --margins: the right margin must be 0 (none) or at least " +
                    std::to_string(kMinMarginGap) + " beyond the left");
      o.margins = {l, r};
      return true;
    }
    if (opt == "--pages") {
      if (!value(opt, inl, has_inline, v)) return false;
      uint32_t a = 0, b = 0;
      bool open_end = false;
      // "5" prints page 5 alone, "5-" runs from 5 to the end, and "0-3" and "9-2" are refused. For
      // an open range b is still 0, so the order test is skipped.
      if (!parse_pair(v, '-', kLastPage, a, b, open_end) || a < 1 || (!open_end && b < a))
        return fail("option --pages: '" + v + "' is not a range FIRST-LAST from page 1");
      o.pages = {a, open_end ? kToTheEnd : b};
      return true;
    }
    return fail("unknown option '" + arg + "'");
  }

  bool run() {
    o.command = args.empty() ? "" : args[0];
    bool options_done = false;
    for (; i < args.size(); ++i) {
      const std::string& a = args[i];
      // After the first "--" every argument is a file, even one that begins with a dash or is
      // another "--".
      if (!options_done && a == "--") {
        options_done = true;
      } else if (!options_done && a.size() > 1 && a[0] == '-' && a != "-") {
        if (!option(a)) return false;
        // Returns before check(), so help works without a file; a bad option earlier in the line
        // has already failed.
        if (o.help || o.version) return true;  // the rest of the line does not matter
      } else {
        o.files.push_back(a);
      }
    }
    return check();
  }

  bool check() {
    if (o.command == "inspect") {
      // Most of these test whether the option was given, not its value, so "--skip 0" and
      // "--no-header" count too.
      bool any = o.to || o.redirect || o.settings_file || o.mode || o.header || o.line_numbers ||
                 o.margins || o.page_length || o.skip || o.pages || o.copies || o.box || o.filter ||
                 o.codepage;
      if (any) return fail("inspect takes no options but --encoding");
    }
    if (o.command == "pages" && (o.to || o.redirect || o.pages || o.copies))
      return fail("pages takes no --to, --redirect, --pages or --copies");
    if (o.files.empty()) return fail(o.command + ": no file given");
    if (o.command != "print" && o.files.size() > 1) return fail(o.command + " takes one file");
    return true;
  }
};

}  // namespace

// The options are reset first, so nothing from an earlier call remains. On false, error holds the
// message and out may be partly filled.
bool parse_cli_options(const std::vector<std::string>& args, CliOptions& out, std::string& error) {
  out = CliOptions{};
  Parser parser{args, out, error};
  return parser.run();
}

// Lays the given options over the loaded settings; what was not given keeps its stored value. The
// page and skip check comes after other fields are written, so on false s is already partly
// changed.
bool apply_cli_options(const CliOptions& o, SettingsRecord& s, std::string& error) {
  if (o.mode) s.print_mode = *o.mode;
  if (o.header) s.header_off = *o.header ? 0 : 1;
  if (o.line_numbers) s.line_numbers_on = 1;
  if (o.box) s.box_mode = 1;
  if (o.filter) s.filter_on = 1;
  if (o.margins) {
    // The margins in force: the compressed pair while compressed print is on.
    if (s.compress_on) {
      s.compress_left_margin = o.margins->first;
      s.compress_right_margin = o.margins->second;
    } else {
      s.left_margin = o.margins->first;
      s.right_margin = o.margins->second;
    }
  }
  // When only one of the two is given, the other comes from the settings, and the pair is then
  // checked together.
  if (o.page_length || o.skip) {
    uint16_t length = o.page_length ? *o.page_length : static_cast<uint16_t>(s.page_length);
    uint16_t skip = o.skip ? *o.skip : static_cast<uint16_t>(s.skip_lines);
    if (skip > length) {
      if (o.page_length && o.skip) {
        error = "--skip " + std::to_string(skip) + " is longer than the page (" +
                std::to_string(length) + " lines)";
        return false;
      }
      // Only a conflict with a stored value gets here. With a stored length of 66, "--skip 70"
      // raises the length to 70 and leaves 0 printable lines.
      length = skip;  // as the page length entry does
    }
    s.page_length = length;
    s.skip_lines = skip;
    // Derived from the other two, so it is renewed whenever either changes; skip is no longer
    // above length here, so the difference cannot wrap.
    s.printable_lines = static_cast<uint16_t>(length - skip);
  }
  // Nobody is there to feed single sheets.
  s.single_sheet = 0;
  return true;
}

}  // namespace qv
