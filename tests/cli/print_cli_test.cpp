// The command line: option parsing as a table, and whole runs of print, pages and
// inspect, including what the same job from the browser sends.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "console/settings_record.h"
#include "cli/cli_options.h"
#include "print/driver_fixture.h"
#include "cli/print_cli.h"
#include "cli_words.h"
#include "host/code_page.h"

namespace qv::test {
namespace {


TEST(CliOptionsTest, GoodAndBadCommandLines) {
  struct Case {
    const char* line;
    bool ok;
    const char* error_part;  // for bad ones
  } cases[] = {
      {"print a.txt", true, ""},
      {"print --mode 3 --header --line-numbers --box --filter a.txt b.txt", true, ""},
      {"print --mode=2 --margins=8,72 --page-length 60 --skip 6 --pages 2-5 --copies 3 a", true,
       ""},
      {"print --to - --redirect --settings s.cfg -- --odd-name", true, ""},
      {"print --pages 3- a", true, ""},
      {"print --pages 4 a", true, ""},
      {"pages --mode 1 a.txt", true, ""},
      {"inspect a.txt", true, ""},
      {"print", false, "no file"},
      {"print --mode 4 a", false, "--mode"},
      {"print --mode x a", false, "--mode"},
      {"print --copies 0 a", false, "--copies"},
      {"print --copies 100 a", false, "--copies"},
      {"print --margins 10 a", false, "--margins"},
      {"print --margins 10,25 a", false, "at least 20"},
      {"print --margins 0,0 a", true, ""},
      {"print --pages 5-2 a", false, "--pages"},
      {"print --pages 70000-4294967294 a", true, ""},
      {"print --pages 1-4294967295 a", false, "--pages"},
      {"print --pages 0-2 a", false, "--pages"},
      {"print --page-length 0 a", false, "--page-length"},
      {"print --skip 300 a", false, "--skip"},
      {"print --to", false, "needs a value"},
      {"print --header=yes a", false, "takes no value"},
      {"print --verbose a", true, ""},
      {"print --verbose=yes a", false, "takes no value"},
      {"print --colour a", false, "unknown option"},
      {"pages a b", false, "one file"},
      {"pages --to x a", false, "pages takes no"},
      {"inspect --mode 1 a", false, "no options"},
      {"inspect --encoding utf-8 a", true, ""},
      {"print --encoding=UTF-8 --codepage cp850 a", true, ""},
      {"pages --encoding cp437 a", true, ""},
      {"print --encoding latin1 a", false, "auto, cp437 or utf-8"},
      {"print --codepage= a", false, "needs a code page"},
      {"inspect --codepage cp850 a", false, "no options"},
  };
  for (const Case& c : cases) {
    CliOptions o;
    std::string error;
    bool ok = parse_cli_options(split_words(c.line), o, error);
    EXPECT_EQ(ok, c.ok) << c.line << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << c.line << ": " << error;
    }
  }
}

TEST(CliOptionsTest, ValuesAndTheirSettings) {
  CliOptions o;
  std::string error;
  ASSERT_TRUE(parse_cli_options(
      split_words("print --mode 2 --no-header --margins 8,72 --page-length 60 --skip 6 --pages 2- x"), o,
      error));
  EXPECT_EQ(o.pages->first, 2);
  EXPECT_EQ(o.pages->second, kToTheEnd);
  SettingsRecord s = default_record();
  s.header_off = 0;
  s.single_sheet = 1;
  ASSERT_TRUE(apply_cli_options(o, s, error));
  EXPECT_EQ(s.print_mode, 2);
  EXPECT_EQ(s.header_off, 1);
  EXPECT_EQ(s.left_margin, 8);
  EXPECT_EQ(s.right_margin, 72);
  EXPECT_EQ(s.page_length, 60);
  EXPECT_EQ(s.skip_lines, 6);
  EXPECT_EQ(s.printable_lines, 54);
  EXPECT_EQ(s.single_sheet, 0);  // nobody feeds sheets on the command line

  ASSERT_TRUE(parse_cli_options(split_words("print --page-length 10 --skip 12 x"), o, error));
  EXPECT_FALSE(apply_cli_options(o, s, error));
}

// Runs print_cli_main in a temporary directory with an empty configuration.
struct CliRun : ::testing::Test {
  TempDir dir;
  CliRun() {
    setenv("XDG_CONFIG_HOME", dir.at("cfg").c_str(), 1);
    unsetenv("VOVIDADE");
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  }
  ~CliRun() override { unsetenv("SOURCE_DATE_EPOCH"); }
  int run(const std::string& line) { return print_cli_main(split_words(line)); }
  // Standard output of a run.
  std::string run_out(const std::string& line, int& rc) {
    std::string path = dir.at("stdout.txt");
    fflush(stdout);
    int saved = dup(1);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    ::close(fd);
    rc = run(line);
    fflush(stdout);
    dup2(saved, 1);
    ::close(saved);
    return dir.read("stdout.txt");
  }
  // The same with a pipe that carries text as the run's last argument.
  std::string run_out_on_pipe(const std::string& line, const std::string& text, int& rc) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe";
      return {};
    }
    std::thread writer([&text, w = fds[1]] {
      for (size_t at = 0; at < text.size();) {
        ssize_t n = ::write(w, text.data() + at, text.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(w);
    });
    std::string out = run_out(line + " /dev/fd/" + std::to_string(fds[0]), rc);
    writer.join();
    ::close(fds[0]);
    return out;
  }
};

TEST_F(CliRun, PrintAppendsToAFileAndCopiesRepeat) {
  dir.write("a.txt", "alpha\n");
  std::string out = dir.at("out.prn");
  EXPECT_EQ(run("print --to " + out + " " + dir.at("a.txt")), 0);
  EXPECT_EQ(run("print --copies 2 --to " + out + " " + dir.at("a.txt")), 0);
  EXPECT_EQ(dir.read("out.prn"),
            std::string("alpha\r\n\r\x0C") + "alpha\r\n\r\x0C" + "alpha\r\n\r\x0C");
}

TEST_F(CliRun, HeaderNamesTheFileAsGivenAndTheEpochDate) {
  dir.write("a.txt", "alpha\n");
  int rc = 0;
  std::string out = run_out("print --header --to - " + dir.at("a.txt"), rc);
  EXPECT_EQ(rc, 0);
  std::string shown = dir.at("a.txt");
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(out.find(shown.substr(0, 55)), std::string::npos) << out;
  EXPECT_NE(out.find("Nov. 14 2023"), std::string::npos) << out;  // TZ=UTC in the tests
}

TEST_F(CliRun, RedirectRules) {
  dir.write("a.txt", "alpha\n");
  int rc = 0;
  EXPECT_EQ(run_out("print --redirect --copies 3 --to - " + dir.at("a.txt"), rc), "alpha\r\n");
  EXPECT_EQ(rc, 0);
}

TEST_F(CliRun, VerboseSaysWhereTheJobGoes) {
  dir.write("a.txt", "alpha\n");
  std::string out = dir.at("out.prn");
  setenv("QUORVANIX_LPT2", "null", 1);
  struct Case {
    std::string args, said;
  } cases[] = {
      {"--to " + out, "quorvanix: printing to the file " + out + " (appended to)\n"},
      {"--to lpt2", "quorvanix: printing to LPT2 (null)\n"},
      {"--to -", "quorvanix: printing to standard output\n"},
  };
  for (const Case& c : cases) {
    int rc = 0;
    testing::internal::CaptureStderr();
    run_out("print --verbose " + c.args + " " + dir.at("a.txt"), rc);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.args;
    EXPECT_EQ(rc, 0) << c.args;
  }
  // Without it, a job that works says nothing.
  int rc = 0;
  testing::internal::CaptureStderr();
  run_out("print --to lpt2 " + dir.at("a.txt"), rc);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("QUORVANIX_LPT2");
}

TEST_F(CliRun, FailuresClaimNoSuccess) {
  dir.write("a.txt", "alpha\n");
  std::string out = dir.at("out.prn");
  EXPECT_EQ(run("print --to " + out + " " + dir.at("a.txt") + " " + dir.at("missing.txt")), 1);
  EXPECT_FALSE(dir.exists("out.prn"));  // nothing printed when a file cannot be read
  EXPECT_EQ(run("print --to " + out + " " + dir.path()), 1);  // a directory is no text
  EXPECT_EQ(run("print --mode 9 " + dir.at("a.txt")), 2);
  EXPECT_EQ(run("print --to " + dir.at("no/dir/out") + " " + dir.at("a.txt")), 1);
  EXPECT_EQ(run("print --to CON " + dir.at("a.txt")), 1);
  EXPECT_EQ(run("print --settings " + dir.at("none.cfg") + " " + dir.at("a.txt")), 2);
  if (access("/dev/full", W_OK) == 0) {
    setenv("QUORVANIX_LPT3", "device:/dev/full", 1);
    EXPECT_EQ(run("print --to /dev/full " + dir.at("a.txt")), 1);
    EXPECT_EQ(run("print --to lpt3: " + dir.at("a.txt")), 1);
    unsetenv("QUORVANIX_LPT3");
  }
}

// A pipe named as the file (/dev/stdin, a process substitution) is read as its data
// comes, not given up on when it is not there yet.
TEST_F(CliRun, PipeIsReadAsItsDataComes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([w = fds[1]] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ssize_t n = ::write(w, "late\n", 5);
    (void)n;
    ::close(w);
  });
  int rc = 0;
  std::string out = run_out("print --to - /dev/fd/" + std::to_string(fds[0]), rc);
  writer.join();
  ::close(fds[0]);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(out, "late\r\n\r\x0C");
}

// The job reads its file more than once: every copy and every print mode gets the whole
// of a pipe's data, as of a file.
TEST_F(CliRun, PipeCountsAndCopiesAsAFile) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n\n";
  dir.write("a.txt", text);
  auto through_pipe = [&](const std::string& line) {
    int rc = 0;
    std::string out = run_out_on_pipe(line, text, rc);
    EXPECT_EQ(rc, 0) << line;
    return out;
  };
  int rc = 0;
  EXPECT_EQ(through_pipe("pages"), run_out("pages " + dir.at("a.txt"), rc));
  EXPECT_EQ(through_pipe("print --copies 2 --to -"),
            run_out("print --copies 2 --to - " + dir.at("a.txt"), rc));
}

TEST_F(CliRun, SettingsFileIsReadNotWritten) {
  dir.write("a.txt", "alpha\n");
  SettingsRecord s = default_record();
  s.header_off = 0;
  s.single_sheet = 1;
  std::string bytes(reinterpret_cast<const char*>(s.bytes()), kSettingsSize);
  dir.write("my.cfg", bytes);
  int rc = 0;
  std::string out =
      run_out("print --settings " + dir.at("my.cfg") + " --to - " + dir.at("a.txt"), rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("Filename:"), std::string::npos);  // the file's header setting
  EXPECT_NE(out.find("alpha"), std::string::npos);      // no sheet prompt stopped it
  EXPECT_EQ(dir.read("my.cfg"), bytes);
  out = run_out("print --settings " + dir.at("my.cfg") + " --no-header --to - " + dir.at("a.txt"),
                rc);
  EXPECT_EQ(out.find("Filename:"), std::string::npos);  // the option wins for this run
  EXPECT_EQ(dir.read("my.cfg"), bytes);
}

TEST_F(CliRun, PagesAndInspect) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n\n";
  dir.write("a.txt", text);
  int rc = 0;
  std::string pages = run_out("pages --page-length 66 --skip 8 " + dir.at("a.txt"), rc);
  EXPECT_EQ(rc, 0);
  // 200 lines in modes 0 to 2 (three and four pages), 100 in mode 3 (two pages).
  EXPECT_EQ(pages, "mode 0: 4 page(s)\nmode 1: 4 page(s)\nmode 2: 4 page(s)\nmode 3: 2 page(s)\n");

  // The third line is indented by 4, the fourth by a tab (1); the longest counted line
  // is "    world" (9, shown less one).
  dir.write("b.txt", "abc\n  hello\n    world\n\tx\x0C\n");
  std::string report = run_out("inspect " + dir.at("b.txt"), rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(report, "FORMFEEDS: Yes\nLEFT MARGIN: 1\nTABS: Yes\nLONGEST LINE: 8\n");
  EXPECT_EQ(run("inspect " + dir.at("nothing.txt")), 1);
}

std::string cp437_as_utf8(const std::string& s) {
  CodePage utf8;
  std::string error;
  utf8.select("utf-8", error);
  std::string out;
  for (char c : s) {
    uint8_t b[CodePage::kMaxBytes];
    out.append(reinterpret_cast<char*>(b), static_cast<size_t>(utf8.from_cp437(static_cast<uint8_t>(c), b)));
  }
  return out;
}

// A UTF-8 file counts columns everywhere: a line of 60 accented letters (120 bytes) fits a
// right margin of 70, so it prints, counts and inspects as its code page 437 copy does.
TEST_F(CliRun, Utf8FilesPrintCountAndInspectByColumns) {
  std::string line437, line8;
  for (int i = 0; i < 60; ++i) {
    line437 += '\x82';
    line8 += "\u00e9";
  }
  std::string text437, text8;
  for (int i = 0; i < 80; ++i) {
    text437 += line437 + "\n";
    text8 += line8 + "\n";
  }
  dir.write("a437.txt", text437);
  dir.write("a8.txt", text8);
  int rc = 0;
  const std::string opts = "--margins 0,70 --no-header --to - ";
  std::string want = run_out("print " + opts + dir.at("a437.txt"), rc);
  EXPECT_EQ(run_out("print " + opts + dir.at("a8.txt"), rc), want);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(run_out("print --codepage utf-8 " + opts + dir.at("a8.txt"), rc),
            cp437_as_utf8(want));
  // Read as code page 437, each letter is two bytes: every line wraps.
  EXPECT_NE(run_out("print --encoding cp437 " + opts + dir.at("a8.txt"), rc), want);
  std::string pages = run_out("pages --margins 0,70 " + dir.at("a437.txt"), rc);
  EXPECT_EQ(run_out("pages --margins 0,70 " + dir.at("a8.txt"), rc), pages);
  EXPECT_EQ(run_out("inspect " + dir.at("a8.txt"), rc), run_out("inspect " + dir.at("a437.txt"), rc));
  // A pipe is read once: its first chunk decides.
  EXPECT_EQ(run_out_on_pipe("print " + opts, text8, rc), want);
  EXPECT_EQ(rc, 0);
}

TEST_F(CliRun, BadEncodingOrCodePageIsAUsageError) {
  dir.write("a.txt", "caf\u00e9\n");
  std::string a = dir.at("a.txt");
  EXPECT_EQ(run("print --to - --codepage no-such-page " + a), 2);
  EXPECT_EQ(run("print --to - --encoding latin1 " + a), 2);
  setenv("QUORVANIX_ENCODING", "ebcdic", 1);
  EXPECT_EQ(run("print --to - " + a), 2);
  EXPECT_EQ(run("inspect " + a), 2);
  int rc = 0;
  EXPECT_EQ(run_out("print --no-header --encoding utf-8 --to - " + a, rc), "caf\x82\r\n\r\x0C");
  EXPECT_EQ(rc, 0);  // the option wins over the variable
  unsetenv("QUORVANIX_ENCODING");
  setenv("QUORVANIX_CODEPAGE", "iso-8859-15", 1);
  EXPECT_EQ(run_out("print --no-header --to - " + a, rc), "caf\xE9\r\n\r\x0C");
  setenv("QUORVANIX_CODEPAGE", "nothing-known", 1);
  EXPECT_EQ(run("print --to - " + a), 2);
  unsetenv("QUORVANIX_CODEPAGE");
}

// The four counts run side by side for a plain file: each is the page count of the
// print in its mode (every page of modes 1 to 3 ends with a form feed), and the same as
// counted one after the other (as for a pipe, which is read once).
TEST_F(CliRun, PageCountsSideBySideAreThePrintsPages) {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text += "line " + std::to_string(i) + " with enough words to wrap at the margin here\n";
    text += std::string(i % 4, '\n');
    if (i % 37 == 0) text += "\x0C";
  }
  dir.write("c.txt", text);
  std::string opts = "--page-length 12 --skip 2 --header --line-numbers --margins 5,40 ";
  int rc = 0;
  std::string pages = run_out("pages " + opts + dir.at("c.txt"), rc);
  ASSERT_EQ(rc, 0);
  for (int m = 1; m <= 3; ++m) {
    std::string out =
        run_out("print --mode " + std::to_string(m) + " " + opts + "--to - " + dir.at("c.txt"), rc);
    std::string line = "mode " + std::to_string(m) + ": " +
                       std::to_string(std::count(out.begin(), out.end(), '\x0C')) + " page(s)\n";
    EXPECT_NE(pages.find(line), std::string::npos) << line << pages;
  }
  EXPECT_EQ(run_out_on_pipe("pages " + opts, text, rc), pages);
}

// The command line and the browser send the same bytes for the same job.
TEST_F(DriverTest, CommandLineMatchesTheBrowserJob) {
  std::string text;
  for (int i = 0; i < 150; ++i)
    text += "\tword " + std::to_string(i) + " of a long line that the margins will wrap here\n";
  write("A.TXT", text);
  write("B.TXT", "second file\n\x0Cnext page\n");
  p.settings.line_numbers_on = 1;
  p.settings.left_margin = 8;
  p.settings.right_margin = 72;
  p.settings.print_mode = 1;
  paint();
  tag(5);
  tag(6);
  p.browser.copies_table[0] = 2;
  p.browser.copies_table[6] = 2;  // B.TXT: row 6, first column
  std::string browser = run_job();
  ASSERT_NE(browser.find("next page"), std::string::npos);

  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  unsetenv("VOVIDADE");
  std::string out = disk.at("cli.prn");
  ASSERT_EQ(print_cli_main(split_words("print --mode 1 --line-numbers --margins 8,72 --copies 2 --to " +
                                 out + " " + disk.at("A.TXT") + " " + disk.at("B.TXT"))),
            0);
  std::string cli = disk.read("cli.prn");
  EXPECT_TRUE(cli == browser) << "command line " << cli.size() << " bytes, browser "
                              << browser.size();
  EXPECT_EQ(count(cli, "second file"), 2);
}

}  // namespace
}  // namespace qv::test
