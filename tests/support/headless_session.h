// Runs tessarind-headless in a scratch directory of its own, with a script, and reads back the
// trace, the exit status and the save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save_data.h"

struct TraceLine {
  double ms;
  std::string op;    // "BlitImage", "PrintFormatted", ..., or "exit"
  std::string args;  // the rest of the line, as written
};

struct SessionRun {
  int exitStatus = -1;
  std::vector<TraceLine> trace;
  std::string stderrText;

  // Lines whose operation is op, in order.
  std::vector<TraceLine> Calls(const std::string& op) const;
  // Whether some line of op has exactly these args.
  bool Has(const std::string& op, const std::string& args) const;
  // The index of the first line of op with exactly these args at or after from; trace.size()
  // when there is none.
  size_t IndexOf(const std::string& op, const std::string& args, size_t from = 0) const;
};

// The step count shown in the header by each drawn pass, with the pass's time.
std::vector<std::pair<double, int>> HeaderSteps(const SessionRun& run);

enum class Assets { Stub, None, Real };

class HeadlessSession {
 public:
  // Stub: every catalogue image is a small generated PNG and every sound an empty file, so the
  // trace names them, and no data; Real: links to the repository's Images, Sounds and Data;
  // None: no asset at all.
  explicit HeadlessSession(Assets assets = Assets::Stub);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path SavePath() const { return dir_ / "Savedata.dat"; }

  void WriteSaveBytes(const std::vector<unsigned char>& bytes) const;
  void WriteSave(const SaveData& data) const;
  std::vector<unsigned char> ReadSaveBytes() const;
  SaveData ReadSave() const;

  // Script lines as the runner reads them; extraArgs are appended to the command line.
  SessionRun Run(const std::vector<std::string>& script, const std::string& extraArgs = "") const;
  // The same as an unprivileged user (root writes through file modes): the session's directory
  // is opened to every user first.
  SessionRun RunAsNobody(const std::vector<std::string>& script) const;
  // The runner started by another command, such as strace: wrapper is put before it.
  SessionRun RunWrapped(const std::vector<std::string>& script, const std::string& wrapper,
                        const std::string& extraArgs = "") const;
  // The command line of a run, to be started by the test itself.
  std::string CommandLine(const std::vector<std::string>& script) const;

 private:
  SessionRun RunCommand(const std::vector<std::string>& script, const std::string& prefix,
                        const std::string& extraArgs) const;
  std::filesystem::path dir_;
};

// Script helpers: the events for tapping a key, keyed by virtual milliseconds.
std::vector<std::string> Tap(int64_t ms, const std::string& key, int64_t holdMs = 30);

// The script's key name for a move: U, D, L or R.
std::string MoveKeyName(char move);

// Taps one arrow key per move (U, D, L or R), each held for one pass and spaced so that the
// slide of the move before is over; the first at startMs. Returns the time after the last slide.
int64_t AppendMoves(std::vector<std::string>& script, int64_t startMs, const std::string& moves);

// When the moves of an attempt begin after TitleThenEnter: once the banner's second is over.
constexpr int64_t kFirstMoveMs = 2000;

// The events that take a fresh run from the title into stage 1 of the stage select screen:
// a key on the title at 100 ms, Enter on the select screen at 800 ms (after its cooldown).
std::vector<std::string> TitleThenEnter();

// A clear of stage 1 in 123 moves, found by tools/solver.
extern const char* const kStage1Moves;
constexpr int32_t kStage1Steps = 123;

// Stage 1 from the title to its clear, a key on the results, then stage 2 begins.
std::vector<std::string> ClearStage1();

SaveData SaveWith(int32_t clearedStage, std::initializer_list<std::pair<int32_t, int32_t>> bests);

// A whole file as text ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& path);

// A line of a solutions file ("<stage> <steps> <kind> <moves>"); a line that does not read so
// comes back with stage -1.
struct SolutionLine {
  int32_t stage = -1;
  int32_t steps = 0;
  std::string moves;
};
// Every non-empty line of a solutions file, in order.
std::vector<SolutionLine> ReadSolutionLines(const std::filesystem::path& path);

// The stored best known solution of a stage (Data/solutions.txt), "" when there is none.
std::string StoredSolution(int32_t stage);

// Both runs made the same calls with the same arguments, line for line (times aside).
void ExpectSameCalls(const SessionRun& actual, const SessionRun& expected);
