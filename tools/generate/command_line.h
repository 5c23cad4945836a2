// What tessarind-generate is asked to do, read whole before anything runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "generator/daily.h"
#include "generator/generator.h"

enum class GenerateAction { Help, Generate, Daily, Calibrate };

struct GenerateCommand {
  GenerateAction action = GenerateAction::Generate;
  generator::Choices choices;
  generator::Date date;
  int32_t count = 1;
  std::string outPath;  // empty: the pack on stdout
  bool progress = true;
  // --calibrate: the stored solutions of the built-in stages and the pack to rate.
  std::string solutionsPath = "Data/solutions.txt";
  std::string packPath = "packs/first-lessons.txt";
  int64_t calibrateNodes = 20000;
};

void PrintUsage(std::FILE* to);

// The command, or why not in one line (`why` set, the command's fields undefined).
GenerateCommand ReadCommandLine(const std::vector<std::string>& args, std::string& why);
