/*
 * Checks analytics sessions by what they leave behind: the text of sessions.jsonl under the data
 * directory, and the log. A test brings up a controller with Create, may end the run with Restart,
 * and then searches the file as plain text. The data directory outlives a Restart, which is what
 * lets a second run continue the numbering of the first.
 */
#include "game/services/analytics_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/data_dir.h"
#include "engine/services/analytics_client.h"
#include "support/test_world.h"

namespace {

class Analytics : public depot::testing::TestWorld {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so a key left set here would override the
    // scene key in later tests.
    unsetenv(AnalyticsController::kKeyVariable);
    TestWorld::TearDown();
  }
  AnalyticsController* Create(const std::string& key) {
    auto* go = engine::GameObject::Create("AnalyticsController");
    go->SetActive(false);
    auto* c = go->AddComponent<AnalyticsController>();
    // The key goes in while the object is inactive, so it is in place before activation brings the
    // component to life.
    c->_settings.sdkKey = key;
    go->SetActive(true);
    Frames(1);
    return c;
  }
  std::string SessionFile() {
    std::string content;
    engine::files::ReadAll(dataDir() + "/analytics/sessions.jsonl", content);
    return content;
  }
  size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(Analytics, SessionsAreRecordedLocallyAndNumberedAcrossRuns) {
  Create("scene-key-123456");
  ASSERT_NE(AnalyticsController::Instance()->client(), nullptr);
  EXPECT_TRUE(AnalyticsController::Instance()->client()->InSession());
  Restart();
  Create("scene-key-123456");
  Restart();
  const std::string file = SessionFile();
  EXPECT_EQ(Count(file, "\"session_start\""), 2u);
  EXPECT_EQ(Count(file, "\"session_end\""), 2u);
  EXPECT_NE(file.find("\"session\":2"), std::string::npos);
  EXPECT_EQ(file.find("scene-key-123456"), std::string::npos) << "the key is never written in the clear";
  EXPECT_FALSE(Logged("scene-key-123456")) << "nor logged";
}

TEST_F(Analytics, NumberingReadsEachRecordsOwnSessionAndSkipsALineCutShort) {
  engine::files::CreateDirectories(dataDir() + "/analytics");
  // Only the first line is a whole record with its own session number, 5. The 900 sits inside a
  // nested detail object, and the last line breaks off in the middle of a key, so the next run
  // must be 6.
  ASSERT_TRUE(engine::files::WriteAtomically(dataDir() + "/analytics/sessions.jsonl",
                                             "{\"event\":\"session_start\",\"session\":5}\n"
                                             "{\"event\":\"note\",\"detail\":{\"session\":900}}\n"
                                             "{\"event\":\"session_end\",\"sess"));
  Create("k");
  Restart();
  // The comma after the 6 keeps a longer number such as 60 from matching.
  EXPECT_NE(SessionFile().find("\"session\":6,"), std::string::npos) << SessionFile();
}

TEST_F(Analytics, KeyFromTheEnvironmentWinsOverTheScene) {
  setenv(AnalyticsController::kKeyVariable, "env-key-abcdef", 1);
  AnalyticsController* c = Create("scene-key");
  EXPECT_EQ(c->AnalyticsKey(), "env-key-abcdef");
  // The file identifies the key by its fingerprint, which also shows that the environment's key
  // was the one used.
  EXPECT_NE(SessionFile().find(engine::AnalyticsClient::KeyFingerprint("env-key-abcdef")), std::string::npos);
  EXPECT_FALSE(Logged("env-key-abcdef"));
}

TEST_F(Analytics, MissingKeyWarnsAndStillRecords) {
  Create("");
  EXPECT_TRUE(Logged("Analytics: no key set"));
  EXPECT_EQ(Count(SessionFile(), "\"session_start\""), 1u);
}

}  // namespace
