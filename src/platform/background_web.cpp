// Background work on the page: a Web Worker a name, running the program <name>.js that is built
// from the same work (see src/app's worker mains), since a page on a static server has no threads
// that share memory. The question and the answer go as messages of bytes; the answer arrives as
// an event of the page's while the game sleeps between passes, so the passes go on meanwhile.
//
// A worker serves its jobs one after another and is kept between them. A job dropped before its
// answer ends its worker at once, as nothing else can stop work in progress; the next job of
// that name starts a new one. A worker that cannot start (its file missing) or that fails answers
// with nothing.
#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace {

struct Job {
  std::string name;
  bool done = false;
  std::vector<uint8_t> answer;
};

std::map<int32_t, Job> jobs;
int32_t lastJob = 0;
// Where the page puts an answer's bytes before it tells the game.
std::vector<uint8_t> answerBytes;

// clang-format off
EM_JS(void, web_job_ask, (const char* name, const uint8_t* data, int32_t size, int32_t job), {
  const workers = Module.tessarindWorkers || (Module.tessarindWorkers = {});
  const script = UTF8ToString(name);
  const answer = (id, bytes) => {
    if (bytes && !bytes.byteLength) {
      bytes = new Uint8Array(bytes);
    }
    const length = bytes ? bytes.length : 0;
    const at = _TessarindJobAnswerBuffer(length);
    if (length > 0) {
      HEAPU8.set(bytes, at);
    }
    _TessarindJobAnswered(id, length);
  };
  let entry = workers[script];
  if (!entry) {
    const worker = new Worker(script + '.js');
    entry = workers[script] = {worker: worker, jobs: new Set()};
    worker.onmessage = (message) => {
      entry.jobs.delete(message.data['callbackId']);
      answer(message.data['callbackId'], message.data['data']);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (workers[script] === entry) {
        delete workers[script];
      }
      for (const id of entry.jobs) {
        answer(id, null);
      }
      entry.jobs.clear();
    };
  }
  entry.jobs.add(job);
  const question = HEAPU8.slice(data, data + size);
  entry.worker.postMessage({'funcName': 'TessarindBackgroundWork', 'callbackId': job,
                            'data': question}, [question.buffer]);
});

EM_JS(void, web_job_stop, (const char* name), {
  const workers = Module.tessarindWorkers;
  const script = UTF8ToString(name);
  if (workers && workers[script]) {
    workers[script].worker.terminate();
    delete workers[script];
  }
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* TessarindJobAnswerBuffer(int32_t size) {
  answerBytes.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
  return answerBytes.data();
}

EMSCRIPTEN_KEEPALIVE void TessarindJobAnswered(int32_t job, int32_t size) {
  const auto found = jobs.find(job);
  if (found == jobs.end()) {
    return;  // a job dropped meanwhile
  }
  found->second.answer.assign(answerBytes.begin(), answerBytes.begin() + (size > 0 ? size : 0));
  found->second.done = true;
}

}  // extern "C"

int32_t StartBackgroundJob(const char* name, BackgroundWork work, const uint8_t* question,
                           int32_t size) {
  if (work == nullptr || size < 0) return -1;
  const int32_t job = ++lastJob;
  jobs[job] = Job{name, false, {}};
  web_job_ask(name, question, size, job);
  return job;
}

int32_t IsBackgroundJobDone(int32_t job) {
  const auto found = jobs.find(job);
  if (found == jobs.end()) return -1;
  return found->second.done ? 1 : 0;
}

int32_t TakeBackgroundAnswer(int32_t job, std::vector<uint8_t>* answer) {
  auto found = jobs.find(job);
  if (found == jobs.end()) return -1;
  while (!found->second.done) {
    emscripten_sleep(5);  // the answer comes as an event while the game sleeps
    found = jobs.find(job);
  }
  *answer = std::move(found->second.answer);
  jobs.erase(found);
  return 0;
}

int32_t DropBackgroundJob(int32_t job) {
  const auto found = jobs.find(job);
  if (found == jobs.end()) return -1;
  if (!found->second.done) {
    web_job_stop(found->second.name.c_str());
    // Every other job of that worker went with it: each answers with nothing.
    for (auto& [other, state] : jobs) {
      if (other != job && state.name == found->second.name) state.done = true;
    }
  }
  jobs.erase(job);
  return 0;
}
