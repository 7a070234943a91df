#pragma once
// Writes saves (and the preference store saved with them) on a thread of its
// own, so the frame that saves only encodes.
// Writes happen one at a time, in the order submitted, each exactly as
// SaveRecordCodec::WriteEncoded does it (temporary file, flush, rename,
// directory flush, the backup rule). A save still waiting for its turn is
// replaced by a newer one for the same file, so the queue never grows: at
// most one write runs and one waits per file.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/save_result.h"

class SaveWriter {
 public:
  // The writer of the game's saves. Its thread starts with the first save and
  // lives as long as the process; it is never destroyed.
  static SaveWriter& Shared();

  // Builds without threads (the browser's) write on the frame that saves.
#if defined(DEPOT_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
  static constexpr bool kThreads = false;
#else
  static constexpr bool kThreads = true;
#endif

  // `onThread` false (always so without threads): each write is done inside
  // Submit or SubmitFile, in the same order and way, and Wait has nothing to
  // wait for.
  explicit SaveWriter(bool onThread = kThreads);
  // Finishes every submitted save, then ends the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `bytes` (an encoded save record) to be written to `path`.
  void Submit(std::string path, std::vector<uint8_t> bytes);
  // Queues another file (the preference store) to be replaced atomically
  // with `content`, without the save's backup.
  void SubmitFile(std::string path, std::string content);
  // Returns once every save submitted before the call is on disk (or failed):
  // the last failure since the previous Wait, if any write failed.
  SaveStatus Wait();
  // The last failure not taken yet; the writer never logs, so the main
  // thread reports failures in its own log.
  std::optional<SaveFailure> TakeFailure();
  // What became of the last save (not plain file) finished since the last
  // call, without waiting: nothing when none finished.
  std::optional<SaveStatus> TakeSaveOutcome();

 private:
  struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    bool save = true;  // else a plain file
  };
  void Queue(Job job);
  void Run();
  // Takes in what became of `job`; the mutex is held.
  void Finished(const Job& job, const SaveStatus& status);

  const bool onThread_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::thread thread_;
  std::vector<Job> waiting_;
  bool writing_ = false;
  bool stop_ = false;
  std::optional<SaveFailure> unreported_;       // for TakeFailure
  std::optional<SaveFailure> failedSinceWait_;  // for Wait
  std::optional<SaveStatus> saveOutcome_;       // for TakeSaveOutcome
};
