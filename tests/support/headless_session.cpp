// Each session gets a directory of its own, so tests never share a save file or a screenshot.
#include "support/headless_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "game/asset_catalogue.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The catalogue's paths use backslashes, which are ordinary characters in a POSIX file name;
// unchanged, "Images\select.png" would be one file in the top directory.
fs::path FileOf(const char* gamePath) {
  std::string path = gamePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// A 32 x 32 PNG in a colour of its own for every image path of the catalogue.
void MakeStubImages(const fs::path& dir) {
  fs::create_directories(dir / "Images");
  for (int32_t i = 0; i < kImageCount; ++i) {
    const fs::path file = dir / FileOf(kImagePaths[i]);
    // A path listed twice keeps the picture and colour of its first entry.
    if (fs::exists(file)) continue;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    // Only red varies, four steps an entry: entry 10 gets 40. The cast wraps at 256, so colours
    // differ among the first 64 entries and entry 64 would be 0 again.
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(i * 4), 100, 200, 255));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
  }
  fs::create_directories(dir / "Sounds");
  for (int32_t i = 0; i < kSoundCount; ++i) {
    // Only the file name is kept, so each sound lands in "Sounds" however the catalogue spells its
    // directory. The one zero byte makes the file exist; it holds no sound.
    std::string name = FileOf(kSoundPaths[i]).filename().string();
    std::ofstream(dir / "Sounds" / name).put('\0');
  }
}

// No '\n' here: the trace is already split at line ends when this is asked.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Returns line.size() when only spaces are left. As a substr start that is still valid and gives
// an empty text, so a call without arguments needs no special case.
size_t SkipSpaces(std::string_view line, size_t at) {
  while (at < line.size() && IsSpace(line[at])) ++at;
  return at;
}

// A line as `>> ms >> op`, then the rest after the spaces, would read it, but in place: a test
// that plays whole stages reads millions of lines, and a stream and a copy for each of them took
// most of its time, under the sanitizers above all. An unreadable time leaves the line empty.
TraceLine ParseTraceLine(std::string_view line) {
  TraceLine parsed{};
  const size_t msAt = SkipSpaces(line, 0);
  // from_chars neither skips leading spaces nor needs a terminating zero, which is why the spaces
  // are skipped first and the view can point into the middle of the whole trace.
  const auto [msEnd, error] =
      std::from_chars(line.data() + msAt, line.data() + line.size(), parsed.ms);
  if (error != std::errc()) return TraceLine{};
  const size_t opAt = SkipSpaces(line, static_cast<size_t>(msEnd - line.data()));
  size_t opEnd = opAt;
  while (opEnd < line.size() && !IsSpace(line[opEnd])) ++opEnd;
  // This and the next line copy out of the view, so a parsed line outlives the text it came from.
  parsed.op = line.substr(opAt, opEnd - opAt);
  parsed.args = line.substr(SkipSpaces(line, opEnd));
  return parsed;
}

}  // namespace

std::vector<TraceLine> SessionRun::Calls(const std::string& op) const {
  std::vector<TraceLine> calls;
  for (const TraceLine& line : trace) {
    if (line.op == op) calls.push_back(line);
  }
  return calls;
}

// The arguments must match in full, not as a part of the line.
bool SessionRun::Has(const std::string& op, const std::string& args) const {
  for (const TraceLine& line : trace) {
    if (line.op == op && line.args == args) return true;
  }
  return false;
}

// Gives trace.size() when nothing matches, so compare with that before indexing. Passing an
// earlier result as from checks that one call comes after another.
size_t SessionRun::IndexOf(const std::string& op, const std::string& args, size_t from) const {
  for (size_t i = from; i < trace.size(); ++i) {
    if (trace[i].op == op && trace[i].args == args) return i;
  }
  return trace.size();
}

HeadlessSession::HeadlessSession(Assets assets) {
  dir_ = MakeTempDir("tessarind-test");
  // Any other value of assets leaves the directory without images and sounds.
  if (assets == Assets::Stub) {
    MakeStubImages(dir_);
  } else if (assets == Assets::Real) {
    // Links rather than copies: the destructor's remove_all deletes a link without following it,
    // so the source tree's files stay.
    fs::create_directory_symlink(fs::path(TESSARIND_SOURCE_DIR) / "Images", dir_ / "Images");
    fs::create_directory_symlink(fs::path(TESSARIND_SOURCE_DIR) / "Sounds", dir_ / "Sounds");
    fs::create_directory_symlink(fs::path(TESSARIND_SOURCE_DIR) / "Data", dir_ / "Data");
  }
}

HeadlessSession::~HeadlessSession() {
  // The error_code overloads report failure without throwing, which a destructor must not do.
  std::error_code ignored;
  // A test may have taken rights away from the directory; without write and search permission its
  // entries could not be removed.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir_, ignored);
}

void HeadlessSession::WriteSaveBytes(const std::vector<unsigned char>& bytes) const {
  std::ofstream file(SavePath(), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void HeadlessSession::WriteSave(const SaveData& data) const {
  // The save is the struct's memory byte for byte, so a change to the layout of SaveData changes
  // the file as well.
  const auto* raw = reinterpret_cast<const unsigned char*>(&data);
  WriteSaveBytes(std::vector<unsigned char>(raw, raw + sizeof data));
}

std::vector<unsigned char> HeadlessSession::ReadSaveBytes() const {
  const std::string text = ReadText(SavePath());
  return {text.begin(), text.end()};
}

SaveData HeadlessSession::ReadSave() const {
  SaveData data{};
  const std::vector<unsigned char> bytes = ReadSaveBytes();
  // A short or absent file leaves the remaining fields zero, and bytes beyond the struct are
  // ignored.
  std::memcpy(&data, bytes.data(), std::min(bytes.size(), sizeof data));
  return data;
}

SessionRun HeadlessSession::Run(const std::vector<std::string>& script,
                                const std::string& extraArgs) const {
  return RunCommand(script, "", extraArgs);
}

SessionRun HeadlessSession::RunAsNobody(const std::vector<std::string>& script) const {
  // The directory belongs to the user running the tests, so it is opened to everyone before the
  // program, under another user, creates its files there.
  fs::permissions(dir_, fs::perms::all);
  // setpriv may change the user and group only when the tests themselves run with that privilege,
  // as root for instance.
  return RunCommand(script, "setpriv --reuid=65534 --regid=65534 --clear-groups ", "");
}

SessionRun HeadlessSession::RunWrapped(const std::vector<std::string>& script,
                                       const std::string& wrapper,
                                       const std::string& extraArgs) const {
  return RunCommand(script, wrapper + " ", extraArgs);
}

std::string HeadlessSession::CommandLine(const std::vector<std::string>& script) const {
  {
    // The inner block closes the file, and so flushes it, before anyone can run the command.
    std::ofstream file(dir_ / "script.txt");
    for (const std::string& line : script) file << line << '\n';
  }
  // exec replaces the shell, so a signal sent to the started process reaches the program itself.
  // Unlike RunCommand, this only returns the command and asks for no trace.
  return "cd '" + dir_.string() + "' && exec '" TESSARIND_HEADLESS "' --script script.txt";
}

SessionRun HeadlessSession::RunCommand(const std::vector<std::string>& script,
                                       const std::string& prefix,
                                       const std::string& extraArgs) const {
  {
    std::ofstream file(dir_ / "script.txt");
    for (const std::string& line : script) file << line << '\n';
  }
  // The trace goes to a file the runner creates, so it belongs to whoever runs it.
  fs::remove(dir_ / "trace.txt");
  // extraArgs goes to the shell unquoted, so it may hold several options, and a caller quotes any
  // value with special characters, as in --stage 'code'. The prefix stands directly before the
  // program, so a wrapper applies to it and not to the cd.
  const std::string command = "cd '" + dir_.string() + "' && " + prefix +
                              "'" TESSARIND_HEADLESS "' --script script.txt --trace trace.txt " +
                              extraArgs + " 2> stderr.txt";
  const int status = std::system(command.c_str());
  SessionRun run;
  // -1 stands for a shell that did not exit normally or could not be started; a test expecting a
  // status of 0 or more fails on it.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.stderrText = ReadText(dir_ / "stderr.txt");
  const std::string text = ReadText(dir_ / "trace.txt");
  // Starts at 1 for a last line without a line end. One too many does no harm, as the number only
  // reserves space.
  size_t lines = 1;  // counted with find, whose memchr is quick in every build
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++lines;
  run.trace.reserve(lines);
  for (size_t start = 0; start < text.size();) {
    // find gives npos for a last line without '\n'; min turns that into the end of the text, and
    // the loop then stops.
    const size_t end = std::min(text.find('\n', start), text.size());
    run.trace.push_back(ParseTraceLine(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return run;
}

std::vector<std::pair<double, int>> HeaderSteps(const SessionRun& run) {
  std::vector<std::pair<double, int>> steps;
  for (const TraceLine& line : run.Calls("PrintFormatted")) {
    // The step counter is recognised by its place on the screen, x 95 and y 5. If the header
    // moves, this finds nothing and the result is empty.
    if (line.args.rfind("95 5 ", 0) == 0) {
      // Looks for the end of the quoted format, written in the trace as backslash, n, quote and
      // space; the value starts after those four characters. stoi then stops at the first
      // character after the number.
      const size_t value = line.args.find("\\n\" ") + 4;
      steps.emplace_back(line.ms, std::stoi(line.args.substr(value)));
    }
  }
  return steps;
}

// Tap(100, "Space", 40) gives "100 press Space" and "140 release Space".
std::vector<std::string> Tap(int64_t ms, const std::string& key, int64_t holdMs) {
  return {std::to_string(ms) + " press " + key, std::to_string(ms + holdMs) + " release " + key};
}

// Every letter other than U, D and L becomes "Right", so a typing mistake in a move string is not
// noticed here.
std::string MoveKeyName(char move) {
  return move == 'U' ? "Up" : move == 'D' ? "Down" : move == 'L' ? "Left" : "Right";
}

int64_t AppendMoves(std::vector<std::string>& script, int64_t startMs, const std::string& moves) {
  // A move is read in the pass that ends the slide before it: four passes of 40 ms and a frame.
  constexpr int64_t kMoveMs = 250;
  // Must stay below kMoveMs, or a key would still be down when the next move is pressed.
  constexpr int64_t kHoldMs = 40;
  int64_t ms = startMs;
  for (const char move : moves) {
    for (const std::string& line : Tap(ms, MoveKeyName(move), kHoldMs)) script.push_back(line);
    ms += kMoveMs;
  }
  // The time at which one more move would be pressed, not that of the last one: four moves from
  // 3000 return 4000, so callers can append their next events from there.
  return ms;
}

std::vector<std::string> TitleThenEnter() {
  // Space leaves the title and Enter, 700 ms later, starts the stage under the select screen's
  // cursor.
  std::vector<std::string> script = Tap(100, "Space");
  for (const std::string& line : Tap(800, "Enter")) script.push_back(line);
  return script;
}

const char* const kStage1Moves =
    "DDDDDDDDDDDURRRRRRRRRRRRRRRRRDDLLLLLLLLLLLLLLLLRRRRRRRRRRRRRRRUUUUUURULLLLLLLDLLLDLUUURULDLLL"
    "DLURUUULURLLDDRRRRRRRRDDDDDRDL";

std::vector<std::string> ClearStage1() {
  std::vector<std::string> script = TitleThenEnter();
  const int64_t cleared = AppendMoves(script, kFirstMoveMs, kStage1Moves);
  for (const std::string& line : Tap(cleared + 1500, "Space")) script.push_back(line);
  return script;
}

SaveData SaveWith(int32_t clearedStage, std::initializer_list<std::pair<int32_t, int32_t>> bests) {
  SaveData data{};
  data.clearedStage = clearedStage;
  // bestSteps is indexed by the stage number itself, so slot 0 stays zero. The number is not
  // checked and has to lie within the array.
  for (const auto& [stage, best] : bests) data.bestSteps[stage] = best;
  return data;
}

// Read whole at once: a trace of whole stages is hundreds of megabytes.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file.tellg();
  // Opened at its end, the file gives its size as the position. A file that cannot be opened gives
  // -1, so absent and empty files both read as an empty text.
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  file.seekg(0);
  file.read(text.data(), size);
  // Cuts the text to what was really read, in case the file shrank after it was measured.
  text.resize(static_cast<size_t>(file.gcount()));
  return text;
}

std::vector<SolutionLine> ReadSolutionLines(const fs::path& path) {
  std::vector<SolutionLine> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.empty()) continue;
    std::istringstream words(line);
    SolutionLine read;
    std::string kind;
    // The kind is read only to get past it. A line that does not fit is reset but kept, so the
    // caller can see that something was there; only blank lines are dropped.
    if (!(words >> read.stage >> read.steps >> kind >> read.moves)) read = {};
    lines.push_back(read);
  }
  return lines;
}

std::string StoredSolution(int32_t stage) {
  for (const SolutionLine& line :
       ReadSolutionLines(fs::path(TESSARIND_SOURCE_DIR) / "Data" / "solutions.txt")) {
    if (line.stage == stage) return line.moves;
  }
  // An empty string means that no line names this stage.
  return {};
}

void ExpectSameCalls(const SessionRun& actual, const SessionRun& expected) {
  // A failed ASSERT returns from this function only, and the calling test goes on. The sizes must
  // agree first, because the loop indexes both traces by one counter.
  ASSERT_EQ(actual.trace.size(), expected.trace.size());
  for (size_t i = 0; i < actual.trace.size(); ++i) {
    // Times are left out: two runs count as the same when their calls and arguments agree in
    // order.
    ASSERT_EQ(actual.trace[i].op + " " + actual.trace[i].args,
              expected.trace[i].op + " " + expected.trace[i].args)
        << "line " << i + 1;
  }
}
