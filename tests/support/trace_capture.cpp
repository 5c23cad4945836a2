/*
 * Feeds a script to the headless platform and collects its trace in a growing memory stream, which
 * each query flushes and splits into lines again. The platform's options are global, so one
 * capture at a time should be alive.
 */
#include "support/trace_capture.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/platform_headless.h"

TraceCapture::TraceCapture(const std::vector<std::string>& script, int64_t idleMs) {
  std::string text;
  for (const std::string& line : script) text += line + '\n';
  ScriptParse parse = ParseScript(text);
  // Thrown before the stream is opened, as the destructor does not run for a failed constructor.
  if (!parse.error.empty()) throw std::invalid_argument(parse.error);
  stream_ = open_memstream(&buffer_, &size_);
  HeadlessOptions options;
  options.events = std::move(parse.events);
  options.trace = stream_;
  options.idleMs = idleMs;
  ConfigureHeadless(std::move(options));
}

TraceCapture::~TraceCapture() {
  // The options holding stream_ are replaced before it is closed.
  ConfigureHeadless(HeadlessOptions{});
  std::fclose(stream_);
  std::free(buffer_);
}

std::vector<std::string> TraceCapture::RawLines() {
  // buffer_ and size_ are only up to date after a flush.
  std::fflush(stream_);
  std::vector<std::string> lines;
  std::istringstream text(std::string(buffer_, size_));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> TraceCapture::Calls() {
  std::vector<std::string> calls;
  for (const std::string& line : RawLines()) calls.push_back(line.substr(line.find(' ') + 1));
  return calls;
}

double TraceCapture::LastMs() {
  const std::vector<std::string> lines = RawLines();
  return lines.empty() ? 0.0 : std::stod(lines.back());
}
