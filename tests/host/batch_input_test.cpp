// The command line's input files: plain files, pipes and files that have no data now.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/batch_machine.h"
#include "host/host_dos.h"

namespace qv {
namespace {

// Reads all of NAME through the command line's file layer; -1 when it cannot be opened.
long read_through(BatchDos& dos, const char* name) {
  uint16_t h;
  if (dos.open(name, 0, h) != 0) return -1;
  static uint8_t buf[2560];
  uint32_t got = 0;
  long total = 0;
  while (dos.read(h, buf, sizeof buf, got) == 0 && got > 0) total += got;
  dos.close(h);
  return total;
}

// The kernel's message queue waits for new messages; reading it takes those waiting, so
// it is read only where the tests run as root, in a child that a stuck read cannot hang.
TEST(BatchInput, APlainFileWithNoDataNowIsAtItsEnd) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as root only: reads the kernel's message queue";
  if (access("/proc/kmsg", R_OK) != 0) GTEST_SKIP() << "no readable /proc/kmsg here";
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    BatchDos dos(make_host_dos({}));
    dos.route("KMSG", "/proc/kmsg");
    _exit(read_through(dos, "KMSG") >= 0 ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the read hung (killed by signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qv
