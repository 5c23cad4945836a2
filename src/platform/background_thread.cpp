// Background work on the desktop: a thread a job. A job's thread works on its own copy of the
// question and writes only its answer and its end, so the passes read nothing half-made.
//
// A dropped job is asked to stop and set aside, not waited for: its work touches nothing but the
// job's own copies, which stay until its thread ends. A search may take a while to see its cancel
// (the solver builds some tables in one go, up to a second on a large open stage), and a pass
// that drops it must not wait for that.
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {

struct Job {
  std::vector<uint8_t> question;
  std::vector<uint8_t> answer;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::thread thread;  // last, so that it starts once everything it reads is set

  Job() = default;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  // At the program's end too, a job still working is told to stop and waited for.
  ~Job() {
    cancel.store(true);
    if (thread.joinable()) thread.join();
  }
};

constexpr int kBackgroundNiceness = 10;

// The jobs are the passes' own: only the game's thread starts, looks at and ends them.
std::unordered_map<int32_t, std::unique_ptr<Job>> jobs;
int32_t lastJob = 0;
// Dropped jobs whose work may not have stopped yet.
std::vector<std::unique_ptr<Job>> dropped;

// Lets go of the dropped jobs that have ended; never waits.
void LetGoOfEnded() {
  std::erase_if(dropped, [](const std::unique_ptr<Job>& job) {
    return job->done.load(std::memory_order_acquire);
  });
}

Job* Find(int32_t job) {
  const auto found = jobs.find(job);
  return found == jobs.end() ? nullptr : found->second.get();
}

}  // namespace

int32_t StartBackgroundJob(const char* /*name*/, BackgroundWork work, const uint8_t* question,
                           int32_t size) {
  if (work == nullptr || size < 0) return -1;
  LetGoOfEnded();
  auto job = std::make_unique<Job>();
  job->question.assign(question, question + size);
  Job* running = job.get();
  try {
    running->thread = std::thread([running, work] {
      // Below the game's own thread, so that a long search or a stage being made never takes a
      // pass's time from drawing and reading keys: on a busy machine a key let go must be seen
      // let go. Linux gives each thread its own niceness; where it cannot be lowered, no matter.
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNiceness);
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
  jobs.erase(job);
  return 0;
}

int32_t DropBackgroundJob(int32_t job) {
  const auto found = jobs.find(job);
  if (found == jobs.end()) return -1;
  found->second->cancel.store(true);
  dropped.push_back(std::move(found->second));
  jobs.erase(found);
  LetGoOfEnded();
  return 0;
}
