// The command line's output: a device that loses bytes once and then takes the rest must
// still leave the job marked as failed.
#include <gtest/gtest.h>

#include <vector>

#include "host/batch/batch_machine.h"
#include "host/devices/device_backends.h"
#include "host/dos/host_dos.h"

namespace qv {
namespace {

class FailsOnce : public HostDevice {
 public:
  int write(const uint8_t*, uint32_t count, uint32_t& written) override {
    written = 0;
    if (writes_++ == 0) return fail(dos_error::write_fault, "the printer dropped the data");
    written = count;
    return 0;
  }
  int close() override { return 0; }

 private:
  int writes_ = 0;
};

TEST(BatchOutput, AFailureMidwayStaysOnRecord) {
  BatchDos dos(make_host_dos({}));
  uint16_t h = dos.adopt(std::make_unique<FailsOnce>());
  std::vector<uint8_t> block(1 << 17, 'x');  // larger than the gathering buffer: sent at once
  uint32_t written = 0;
  EXPECT_NE(dos.write(h, block.data(), static_cast<uint32_t>(block.size()), written), 0);
  EXPECT_EQ(dos.write(h, block.data(), static_cast<uint32_t>(block.size()), written), 0);
  EXPECT_EQ(dos.close(h), 0);
  EXPECT_TRUE(dos.output_failed());
  EXPECT_EQ(dos.last_error(), "the printer dropped the data");
}

}  // namespace
}  // namespace qv
