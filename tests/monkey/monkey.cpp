// tessarind-monkey: plays the game with random input through the headless platform and checks
// the game's invariants after every pass. A failing session leaves its script and save file
// behind, to be replayed with tessarind-headless.
//   tessarind-monkey [--passes N] [--seed S] [--assets DIR]
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "board/cell.h"
#include "game/game_state.h"
#include "platform/headless_script.h"
#include "platform/platform_headless.h"
#include "screens/undo.h"

namespace fs = std::filesystem;

namespace {

// What must hold after every pass, whatever the input.
class InvariantCheck {
 public:
  explicit InvariantCheck(const GameState& state) : state_(state) {}

  // Empty when everything holds; else what broke.
  std::string AfterPass() {
    const GameState& s = state_;
    ++passes_;
    std::array<int32_t, 9> counts{};
    for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
      for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
        const int32_t cell = s.play.position.board.cell[x][y];
        if (cell < Empty || cell > Black) return "a cell holds " + std::to_string(cell);
        counts[static_cast<size_t>(cell)] += 1;
      }
    }
    int32_t blocks = 0;
    for (int32_t code = Red; code <= Black; ++code) {
      if (counts[static_cast<size_t>(code)] % 2 != 0) {
        return "an odd number of blocks of colour " + std::to_string(code);
      }
      blocks += counts[static_cast<size_t>(code)];
    }
    // Off the play screen the playfield is cleared and blocksLeft keeps its last value.
    if (blocks != s.play.blocksLeft && blocks != 0) {
      return "blocksLeft is " + std::to_string(s.play.blocksLeft) + " with " +
             std::to_string(blocks) + " blocks on the board";
    }
    for (int32_t x = 0; x < kBoardColumns; ++x) {
      if (s.play.position.board.cell[x][0] != Wall ||
          s.play.position.board.cell[x][kLastPlayRow + 1] != Wall) {
        return "the wall ring is broken in column " + std::to_string(x);
      }
    }
    for (int32_t y = 0; y < kBoardRows; ++y) {
      if (s.play.position.board.cell[0][y] != Wall ||
          s.play.position.board.cell[kLastPlayCol + 1][y] != Wall) {
        return "the wall ring is broken in row " + std::to_string(y);
      }
    }
    if (s.play.position.col < kFirstPlayCol || s.play.position.col > kLastPlayCol ||
        s.play.position.row < kFirstPlayRow || s.play.position.row > kLastPlayRow ||
        s.play.position.board.cell[s.play.position.col][s.play.position.row] != Empty) {
      return "the player stands on (" + std::to_string(s.play.position.col) + ", " +
             std::to_string(s.play.position.row) + "), which is not an empty playfield cell";
    }
    if (s.play.attemptMoves.size() != static_cast<size_t>(s.play.stepCount)) {
      return "stepCount is " + std::to_string(s.play.stepCount) + " with " +
             std::to_string(s.play.attemptMoves.size()) + " moves kept";
    }
    if (s.run.additions && !s.play.replaying) {
      // The count is the length of the path from the start to the position on screen; a replay
      // keeps no history.
      if (s.play.stepCount != PathLength(s.play.history)) {
        return "stepCount is " + std::to_string(s.play.stepCount) + " on a path of " +
               std::to_string(PathLength(s.play.history)) + " moves";
      }
    } else if (s.play.stepCount < lastSteps_ && s.play.stepCount != 0) {
      // In the classic game the count only grows within an attempt; a new one starts from 0.
      return "stepCount fell from " + std::to_string(lastSteps_) + " to " +
             std::to_string(s.play.stepCount);
    }
    if (Records(s).save.clearedStage < lastCleared_) {
      return "clearedStage fell from " + std::to_string(lastCleared_) + " to " +
             std::to_string(Records(s).save.clearedStage);
    }
    lastSteps_ = s.play.stepCount;
    lastCleared_ = Records(s).save.clearedStage;
    return {};
  }

  int64_t Passes() const { return passes_; }
  void StartFrom(int32_t clearedStage) { lastCleared_ = clearedStage; }

 private:
  const GameState& state_;
  int64_t passes_ = 0;
  int32_t lastSteps_ = 0;
  int32_t lastCleared_ = INT32_MIN;
};

struct Session {
  bool classic = false;
  std::string script;
  std::vector<unsigned char> save;
};

// Random keys (and the pointer's left button, moved about) held and released at random times, the
// window now and then losing focus, and a close at a random moment, often with a key still held.
// Escape is rare, so that sessions do not all end on the select screen.
Session RandomSession(std::mt19937_64& random) {
  const char* const keys[] = {"Up",     "Down",      "Left",  "Right", "Enter",    "R",
                              "Escape", "CapsLock",  "Mouse", "Pad",   "Space",    "Z",
                              "Y",      "Backspace", "W",     "Shift", "MouseLeft"};
  const int weights[] = {12, 12, 12, 12, 6, 2, 1, 1, 1, 1, 3, 4, 2, 1, 1, 1, 8};
  // The keys a player may still hold when the window closes: each one the game reads or waits on.
  const char* const heldAtClose[] = {"R", "Escape", "Right", "Enter", "Pad"};
  std::uniform_int_distribution<size_t> pickHeld(0, std::size(heldAtClose) - 1);
  std::discrete_distribution<int> pickKey(std::begin(weights), std::end(weights));
  std::uniform_int_distribution<int> gap(0, 400);
  std::uniform_int_distribution<int> hold(5, 700);
  std::uniform_int_distribution<int> percent(0, 99);
  const int64_t length = std::uniform_int_distribution<int64_t>(5000, 90000)(random);

  std::vector<std::pair<int64_t, std::string>> events;
  for (int64_t ms = 0; ms < length; ms += gap(random)) {
    const int roll = percent(random);
    if (roll < 2) {
      events.emplace_back(ms, "blur");
      events.emplace_back(ms + hold(random), "focus");
    } else if (roll < 12) {
      // The pointer moves: taps and swipes on the stage select and in play. It stays below the
      // top strip, whose editor a tap would open, and now and then leaves the picture.
      const int x = std::uniform_int_distribution<int>(0, 639)(random);
      const int y = std::uniform_int_distribution<int>(48, 479)(random);
      events.emplace_back(ms, roll < 3 ? std::string("pointer none")
                                       : "pointer " + std::to_string(x) + " " + std::to_string(y));
    } else {
      const std::string key = keys[pickKey(random)];
      events.emplace_back(ms, "press " + key);
      events.emplace_back(ms + hold(random), "release " + key);
    }
  }
  // Half the sessions close the window themselves, the rest meet the close after the script; in
  // most of both a key goes down shortly before and is never released.
  const bool closes = percent(random) < 50;
  if (percent(random) < 60) {
    const int64_t pressAt = length - std::uniform_int_distribution<int64_t>(0, 1500)(random);
    events.emplace_back(std::max<int64_t>(pressAt, 0),
                        std::string("press ") + heldAtClose[pickHeld(random)]);
  }
  if (closes) events.emplace_back(length, "close");
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  Session session;
  session.classic = percent(random) < 10;
  std::ostringstream script;
  for (const auto& [ms, event] : events) script << ms << ' ' << event << '\n';
  session.script = script.str();

  // Start from any progress, now and then a damaged one.
  if (percent(random) < 85) {
    std::array<int32_t, 31> record{};
    record[0] = std::uniform_int_distribution<int32_t>(-2, 24)(random);
    for (size_t i = 1; i < record.size(); ++i) {
      record[i] =
          percent(random) < 70 ? 0 : std::uniform_int_distribution<int32_t>(-5, 400)(random);
    }
    for (const int32_t field : record) {
      for (int k = 0; k < 4; ++k)
        session.save.push_back(static_cast<unsigned char>(field >> (8 * k)));
    }
    session.save.resize(std::uniform_int_distribution<size_t>(0, 130)(random), 0);
  }
  return session;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

int Usage() {
  std::fprintf(stderr, "usage: tessarind-monkey [--passes N] [--seed S] [--assets DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t wantedPasses = 100000;
  uint64_t seed = 1;
  fs::path assets = TESSARIND_SOURCE_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--passes") {
      wantedPasses = std::atoll(argv[i + 1]);
    } else if (option == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (option == "--assets") {
      assets = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (argc % 2 == 0) return Usage();

  const char* tmpdir = std::getenv("TMPDIR");
  const fs::path temp = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  std::string pattern = (temp / "tessarind-monkey-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    return 1;
  }
  const fs::path work = pattern;
  fs::create_directory_symlink(fs::absolute(assets) / "Images", work / "Images");
  fs::create_directory_symlink(fs::absolute(assets) / "Sounds", work / "Sounds");
  fs::create_directory_symlink(fs::absolute(assets) / "Data", work / "Data");
  fs::current_path(work);

  int64_t passes = 0;
  int64_t sessions = 0;
  for (uint64_t sessionSeed = seed; passes < wantedPasses; ++sessionSeed, ++sessions) {
    std::mt19937_64 random(sessionSeed);
    const Session session = RandomSession(random);
    fs::remove("Savedata.dat");
    fs::remove("Bestmoves.txt");
    if (!session.save.empty()) {
      WriteFile("Savedata.dat", std::string(session.save.begin(), session.save.end()));
    }

    GameState state{};
    InvariantCheck check(state);
    std::string broken;
    ScriptParse parse = ParseScript(session.script);
    HeadlessOptions options;
    options.events = std::move(parse.events);
    options.idleMs = 2000;
    options.afterPresent = [&] {
      if (check.Passes() == 0) check.StartFrom(Records(state).save.clearedStage);
      if (broken.empty()) broken = check.AfterPass();
    };
    ConfigureHeadless(std::move(options));
    int32_t code = 0;
    std::string ranAway;
    try {
      GameOptions gameOptions;
      gameOptions.classic = session.classic;
      code = RunTessarindOn(state, gameOptions);
    } catch (const HeadlessRunaway& runaway) {
      ranAway = runaway.what();
    }
    passes += check.Passes();

    if (!broken.empty() || !ranAway.empty() || code != 0) {
      const std::string what = !broken.empty() ? broken
                               : !ranAway.empty()
                                   ? ranAway
                                   : "the run ended with exit code " + std::to_string(code);
      const fs::path kept = temp / ("tessarind-monkey-seed-" + std::to_string(sessionSeed));
      fs::create_directories(kept);
      WriteFile(kept / "script.txt", session.script);
      WriteFile(kept / "Savedata.dat", std::string(session.save.begin(), session.save.end()));
      std::fprintf(stderr,
                   "seed %llu: %s\n"
                   "reproduce: cd %s && ln -s %s/Images %s/Sounds %s/Data . && tessarind-headless "
                   "--script script.txt --idle-ms 2000%s --trace -\n",
                   static_cast<unsigned long long>(sessionSeed), what.c_str(), kept.c_str(),
                   fs::absolute(assets).c_str(), fs::absolute(assets).c_str(),
                   fs::absolute(assets).c_str(), session.classic ? " --classic" : "");
      fs::remove_all(work);
      return 1;
    }
  }
  fs::remove_all(work);
  std::printf("%lld passes in %lld sessions from seed %llu: every invariant held\n",
              static_cast<long long>(passes), static_cast<long long>(sessions),
              static_cast<unsigned long long>(seed));
  return 0;
}
