// Drive mapping: the environment, the start drive, deep start directories, recovery.
#include <sys/stat.h>

#include <cstdlib>

#include "host/dos_fixture.h"

namespace qv {
namespace {

TEST_F(DosFixture, EnvironmentMapsDrivesAndStartsInTheWorkingDirectory) {
  setenv("QUORVANIX_DRIVE_D", root_.c_str(), 1);
  setenv("QUORVANIX_DRIVE_C", "", 1);
  HostDosConfig c = HostDosConfig::from_environment();
  unsetenv("QUORVANIX_DRIVE_D");
  unsetenv("QUORVANIX_DRIVE_C");
  EXPECT_EQ(c.drives.count(2), 0u);
  EXPECT_EQ(c.drives[3], root_);
  char* cwd = getcwd(nullptr, 0);
  EXPECT_EQ(c.start_directory, cwd);
  free(cwd);
}

TEST_F(DosFixture, StartDriveIsTheClosestRoot) {
  dir("inner/work/here");
  HostDosConfig c;
  c.drives = {{2, root_}, {7, root_ + "/inner/"}};  // H: lies inside C:
  c.start_directory = root_ + "/inner/work/here";
  dos_ = make_host_dos(c);
  std::string cwd;
  EXPECT_EQ(dos_->current_drive(), 7);
  dos_->current_directory(0, cwd);
  EXPECT_EQ(cwd, "WORK\\HERE");
  dos_->current_directory(3, cwd);  // C: stays at its root
  EXPECT_EQ(cwd, "");
  uint16_t attr;
  EXPECT_EQ(dos_->get_attributes("C:INNER\\WORK", attr), 0);
  EXPECT_EQ(dos_->rename("C:\\INNER\\WORK", "H:\\W2"), 0x11);  // other drive, same disk
}

TEST_F(DosFixture, TooDeepAStartDirectoryGetsItsOwnDrive) {
  std::string seven = "abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh";
  std::string deep = seven + "/abcdefgh";  // 71 bytes as a DOS path
  dir(deep);
  file(deep + "/mine.txt");
  Dos& d = dos(deep);
  std::string cwd;
  EXPECT_EQ(d.current_drive(), 3);
  d.current_directory(0, cwd);
  EXPECT_EQ(cwd, "");
  uint16_t attr;
  EXPECT_EQ(d.get_attributes("MINE.TXT", attr), 0);
  // Changing there the ordinary way is refused: DOS paths end at 63 bytes.
  ASSERT_EQ(d.change_directory("C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\"
                               "ABCDEFGH"),
            0);
  d.current_directory(3, cwd);
  EXPECT_EQ(cwd.size(), 62u);
  EXPECT_EQ(d.change_directory("C:ABCDEFGH"), 3);
}

TEST_F(DosFixture, SelectingADriveLeavesAVanishedDirectory) {
  dir("gone/deeper");
  Dos& d = dos("gone/deeper");
  std::filesystem::remove_all(root_ + "/gone");
  FindRecord rec;
  EXPECT_EQ(d.find_first("*.*", 0x10, rec), 3);  // the failed scan goes back to the drive
  int drives;
  ASSERT_EQ(d.select_drive(2, drives), 0);
  std::string cwd;
  d.current_directory(0, cwd);
  EXPECT_EQ(cwd, "");
  EXPECT_EQ(d.find_first("*.*", 0x10, rec), 0x12);
}

}  // namespace
}  // namespace qv
