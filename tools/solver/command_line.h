// What tessarind-solve is asked to do: every option read before anything runs, so that an
// option's place on the command line never changes what it means.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "solver/reroute.h"
#include "solver/solver.h"

enum class SolverAction {
  Help,       // print the usage to stdout
  Solve,      // solve the stages listed (every stage of the source without a list)
  Verify,     // replay `moves` on `stage`
  Polish,     // verify `moves` on `stage`, then print them shortened
  ShareCode,  // print the share code of `stage`
  Prove,      // verify `moves` on `stage`, then prove them the fewest (or raise the bound)
};

struct SolverCommand {
  SolverAction action = SolverAction::Solve;
  solver::SolveOptions options;
  solver::ShortenOptions shorten;  // for --polish, its budget taken from options' budget
  bool progress = true;
  bool noProofGiven = false;  // --no-prove, which --prove refuses
  bool bench = false;
  // With --prove, the proof's bounds by push prices: this many moves LPs, at the start and at
  // positions evenly along the moves (a build without the LP solver has none).
  int32_t priceSets = 1;
  std::string opening;  // moves made before the search starts
  std::vector<int32_t> stages;
  std::string packPath;                  // empty: the built-in stages
  std::optional<std::string> shareCode;  // the one stage of a share code instead, when given
  std::string moves;                     // for --verify, --polish and --prove
  // For --verify, --polish, --prove and --code, 1 or more; checked against the source later.
  int32_t stage = 0;
};

// Every option, with what it does; --help prints it to stdout, a wrong argument to stderr.
void PrintUsage(std::FILE* to);

// Nothing when an argument is wrong or missing; the caller prints the usage then.
std::optional<SolverCommand> ReadCommandLine(const std::vector<std::string>& args);
