/*
 * Starts a GoogleTest capture in the constructor and ends it once through text(), which the
 * destructor also calls.
 */
#include "tests/support/CapturedOutput.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cf::test {

CapturedOutput::CapturedOutput(Stream stream) : stream_(stream) {
  // Whatever is still buffered belongs before the capture.
  std::fflush(stdout);
  std::fflush(stderr);
  if (stream_ == Stream::Stdout)
    ::testing::internal::CaptureStdout();
  else
    ::testing::internal::CaptureStderr();
}

CapturedOutput::~CapturedOutput() {
  text();
}

std::string CapturedOutput::text() {
  if (!running_) return "";
  // Cleared before the capture is fetched, so the destructor's call after an explicit text() does
  // not end it twice.
  running_ = false;
  std::fflush(stream_ == Stream::Stdout ? stdout : stderr);
  return stream_ == Stream::Stdout ? ::testing::internal::GetCapturedStdout()
                                   : ::testing::internal::GetCapturedStderr();
}

}  // namespace cf::test
