// The desktop's renderer: OpenGL on a software rasteriser counts as
// software, and --renderer takes the four names and nothing else.
#include <gtest/gtest.h>

#include "DesktopOptions.h"
#include "RendererChoice.h"

// The word LLVM alone must not decide: a graphics chip's driver can name LLVM 15.0.6 in its string
// and still has to come out false, while llvmpipe with the same version comes out true.
TEST(RendererChoice, SoftwareRasterisersAreToldFromGraphicsChips) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer", true},
               {"Mesa DRI swrast", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
               {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(host::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, TheOptionTakesItsFourNames) {
  const struct {
    const char* value;
    // What parse returns: -1 when the value is taken, 2 when it is refused.
    int status;
    // A refused value leaves Auto in place, so "fast" expects the same choice as "auto" and
    // differs by its status and message.
    host::RendererPreference chosen;
  } cases[] = {{"auto", -1, host::RendererPreference::Auto},
               {"software", -1, host::RendererPreference::Software},
               {"accelerated", -1, host::RendererPreference::Accelerated},
               {"gles", -1, host::RendererPreference::Gles},
               {"fast", 2, host::RendererPreference::Auto},
               {"1", 2, host::RendererPreference::Auto}};
  for (const auto& c : cases) {
    // Fresh options for each row: parse writes its choice into them, and the Gles of the fourth
    // row would otherwise still stand when "fast" expects Auto.
    host::DesktopOptions opts;
    host::CommandLine commandLine = host::desktopCommandLine(opts);
    const char* argv[] = {"plindor", "--renderer", c.value};
    testing::internal::CaptureStderr();
    EXPECT_EQ(commandLine.parse(3, argv), c.status) << c.value;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opts.renderer, c.chosen) << c.value;
    if (c.status == 2) {
      EXPECT_NE(err.find("needs auto, software, accelerated or gles"), std::string::npos) << err;
    }
  }
}
