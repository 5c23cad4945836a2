// Background work in the headless runner: the work runs at once, inside StartBackgroundJob, and
// takes no virtual time. Its answer is ready at the next look, so a run's passes and its trace are
// the same on every machine, however fast the work is there. The calls are not traced: what the
// work answers shows in what the game draws.
#include <map>
#include <utility>

#include "platform/platform.h"

namespace {

std::map<int32_t, std::vector<uint8_t>> answers;
int32_t lastJob = 0;

}  // namespace

int32_t StartBackgroundJob(const char* /*name*/, BackgroundWork work, const uint8_t* question,
                           int32_t size) {
  if (work == nullptr || size < 0) return -1;
  const std::atomic<bool> never{false};
  std::vector<uint8_t> answer;
  try {
    answer = work(std::vector<uint8_t>(question, question + size), never);
  } catch (...) {
    answer.clear();
  }
  answers.emplace(++lastJob, std::move(answer));
  return lastJob;
}

int32_t IsBackgroundJobDone(int32_t job) { return answers.count(job) != 0 ? 1 : -1; }

int32_t TakeBackgroundAnswer(int32_t job, std::vector<uint8_t>* answer) {
  const auto found = answers.find(job);
  if (found == answers.end()) return -1;
  *answer = std::move(found->second);
  answers.erase(found);
  return 0;
}

int32_t DropBackgroundJob(int32_t job) { return answers.erase(job) != 0 ? 0 : -1; }
