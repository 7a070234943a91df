/*
 * Turns the verbose flag into the log's minimum level and its dropping of repeats.
 */
#include "app/log_setup.h"

#include "engine/log.h"

namespace depot::app {

void ConfigureLog(const Options& options) {
  engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::Log::SetRepeatsDropped(!options.verbose);
}

}  // namespace depot::app
