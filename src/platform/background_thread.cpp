// Background work on the desktop: a thread a job. A job's thread works on its own copy of the
// question and writes only its answer and its end, so the passes read nothing half-made.
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/platform.h"

namespace {

struct Job {
  std::vector<uint8_t> question;
  std::vector<uint8_t> answer;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::thread thread;  // last, so that it starts once everything it reads is set
};

// The jobs are the passes' own: only the game's thread starts, looks at and ends them.
std::unordered_map<int32_t, std::unique_ptr<Job>> jobs;
int32_t lastJob = 0;

Job* Find(int32_t job) {
  const auto found = jobs.find(job);
  return found == jobs.end() ? nullptr : found->second.get();
}

void End(int32_t job) {
  Job* running = Find(job);
  if (running->thread.joinable()) running->thread.join();
  jobs.erase(job);
}

}  // namespace

int32_t StartBackgroundJob(const char* /*name*/, BackgroundWork work, const uint8_t* question,
                           int32_t size) {
  if (work == nullptr || size < 0) return -1;
  auto job = std::make_unique<Job>();
  job->question.assign(question, question + size);
  Job* running = job.get();
  try {
    running->thread = std::thread([running, work] {
      try {
        running->answer = work(running->question, running->cancel);
      } catch (...) {
        running->answer.clear();  // out of memory, say: an answer of nothing
      }
      running->done.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    return -1;  // no thread to be had
  }
  jobs.emplace(++lastJob, std::move(job));
  return lastJob;
}

int32_t IsBackgroundJobDone(int32_t job) {
  const Job* running = Find(job);
  if (running == nullptr) return -1;
  return running->done.load(std::memory_order_acquire) ? 1 : 0;
}

int32_t TakeBackgroundAnswer(int32_t job, std::vector<uint8_t>* answer) {
  Job* running = Find(job);
  if (running == nullptr) return -1;
  if (running->thread.joinable()) running->thread.join();
  *answer = std::move(running->answer);
  End(job);
  return 0;
}

int32_t DropBackgroundJob(int32_t job) {
  Job* running = Find(job);
  if (running == nullptr) return -1;
  running->cancel.store(true);
  End(job);
  return 0;
}
