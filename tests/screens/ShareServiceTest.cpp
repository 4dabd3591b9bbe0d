// Sharing on a desktop: every text reaches the network's page percent-
// encoded, and the result screen's text names the level and its zone.

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "game/BuildSettings.h"
#include "game/GameEngine.h"
#include "screens/ResultScene.h"
#include "screens/ShareScreenAsset.h"
#include "screens/ShareService.h"

namespace cf {
namespace {

// These tests follow a shared text from the encoder through the page addresses to the address
// finally opened. Expected addresses are mostly spelled out by hand, so the encoder is not checked
// against itself. Only the last test calls UrlEncode for its expectations, and it leans on the
// first test for that.
TEST(ShareService, UrlEncodeKeepsOnlyUnreservedCharacters) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"score !", "score%20%21"},
      {"a&b=c?d#e/f+g%", "a%26b%3Dc%3Fd%23e%2Ff%2Bg%25"},
      {"https://x.io/", "https%3A%2F%2Fx.io%2F"},
      {"\xC3\xA9\xE2\x98\x85", "%C3%A9%E2%98%85"},  // é ★: each UTF-8 byte
      {"\n\x7f", "%0A%7F"},
  };
  // Letters, digits and "-._~" pass unchanged. Each other byte becomes "%" and two uppercase hex
  // digits, so a space (0x20) gives "%20" and the two bytes of é give two groups.
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

TEST(ShareService, SharePagesCarryTheEncodedTextAndLink) {
  // The link's own "?" and "=" must be encoded too, or the sharing page would read "d=1" as part
  // of its own query.
  EXPECT_EQ(FacebookShareURL("https://a.b/c?d=1", "Hi & bye"),
            "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fa.b%2Fc%3Fd%3D1"
            "&quote=Hi%20%26%20bye");
  EXPECT_EQ(TweetURL("Can you ?", "https://a.b/"),
            "https://twitter.com/intent/tweet?text=Can%20you%20%3F&url=https%3A%2F%2Fa.b%2F");
  // The mail address stays as it is; only the subject is encoded.
  EXPECT_EQ(MailtoURL("help@x.io", "Cairnfall support"),
            "mailto:help@x.io?subject=Cairnfall%20support");
}

TEST(ShareService, ResultShareTextNamesTheGameLevelAndZone) {
  GameEngine* engine = GameEngine::GetInstance();
  // The text counts levels from 1, so index 30 reads "Level 31". The zone name follows the zone
  // field alone: zone 4 lies past the four names, and the text then stops after "of ".
  const struct {
    int score, level, zone;
    const char* text;
  } cases[] = {
      {830, 30, 2, "Hey, Can you beat my score of 830 in Level 31 of Inside the Blue !"},
      {0, 0, 0, "Hey, Can you beat my score of 0 in Level 1 of Morning Star !"},
      {12, 29, 1, "Hey, Can you beat my score of 12 in Level 30 of Double Trouble !"},
      {99, 59, 3, "Hey, Can you beat my score of 99 in Level 60 of Match Three !"},
      {5, 3, 4, "Hey, Can you beat my score of 5 in Level 4 of "},
  };
  for (const auto& c : cases) {
    // ShareText() is static and reads these shared engine fields, so no scene has to be built.
    engine->levelScore = c.score;
    engine->currentLevel = c.level;
    engine->currentZone = c.zone;
    EXPECT_EQ(ResultScene::ShareText(), c.text);
  }
}

TEST(ShareService, SharingOpensThePageWithoutWaiting) {
  setOpenURLLogOnly(true);
  // The expected address carries only the message and the store page; the title and the icon leave
  // no trace in it.
  ShareOnTwitter(ShareScreenAsset::kShareMessage, settings::kGameTitle, "gameIcon.png");
  EXPECT_EQ(lastOpenedURL(),
            "https://twitter.com/intent/tweet?text=Hey%2C%20Can%20you%20beat%20my%20score%20in%20"
            "this%20challenging%20physics%20game%20%21&url=" +
                UrlEncode(settings::kStorePageURL));
  ShareOnFacebook(settings::kGameTitle, settings::kStorePageURL, "x y", "", "");
  EXPECT_EQ(lastOpenedURL(), "https://www.facebook.com/sharer/sharer.php?u=" +
                                 UrlEncode(settings::kStorePageURL) + "&quote=x%20y");
  OpenMakerPage();
  EXPECT_EQ(lastOpenedURL(), settings::kMakerPageURL) << "the rate button";
}

}  // namespace
}  // namespace cf
