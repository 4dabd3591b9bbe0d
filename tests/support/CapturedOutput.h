#pragma once
// What the code under test prints on standard output or standard error,
// captured for one scope. GoogleTest's own capture has to be ended by hand;
// one left running by a failed assertion hides the output of every later
// test and stops the next capture with "only one capturer can exist".

#include <string>

namespace cf::test {

enum class Stream { Stdout, Stderr };

class CapturedOutput {
 public:
  explicit CapturedOutput(Stream stream);
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Ends the capture and returns what was printed since it began; "" on a
  // second call.
  std::string text();

 private:
  Stream stream_;
  bool running_ = true;
};

// Runs `f` and returns what it printed on the stream.
template <class F>
std::string captureOutput(Stream stream, F&& f) {
  CapturedOutput out(stream);
  f();
  return out.text();
}
template <class F>
std::string captureStdout(F&& f) {
  return captureOutput(Stream::Stdout, static_cast<F&&>(f));
}
template <class F>
std::string captureStderr(F&& f) {
  return captureOutput(Stream::Stderr, static_cast<F&&>(f));
}

}  // namespace cf::test
