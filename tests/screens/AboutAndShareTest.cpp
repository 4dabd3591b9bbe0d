// The about and share overlays over a running screen: their labels, what
// each control opens or posts, and hidden controls letting taps through.

#include "engine/platform/Device.h"
#include "game/BuildSettings.h"
#include "runtime/LHUINode.h"
#include "screens/AboutScreenAsset.h"
#include "screens/OverlayControls.h"
#include "screens/ShareScreenAsset.h"
#include "screens/ShareService.h"
#include "tests/screens/ResultScreenPlay.h"

namespace cf::test {
namespace {

// Opens an overlay on the UI node of a result screen reached by a win, then taps its controls by
// name. What a tap did is read from outside the overlay: the last URL opened, and a counter of the
// close notifications posted. Each test therefore starts its counter before the first tap it wants
// counted.
class AboutAndShareTest : public ResultScreenPlay {
 protected:
  // Gives nullptr when the win yields no result screen or the overlay can't be made, so callers
  // assert on it before use. The overlay is put at the window's middle, and one step runs before
  // the caller looks up where its controls are.
  template <class Overlay>
  Overlay* open(const char* name) {
    if (!win(2, 10, 0)) return nullptr;
    Overlay* overlay = Overlay::createWithName(name, result_->getUINode());
    const Size size = Director::getInstance()->getWinSize();
    if (overlay) overlay->setPosition(size.width / 2, size.height / 2);
    step();
    return overlay;
  }
  // Aims at the place of the control, whether or not it is shown, which lets the hidden-control
  // test tap where a button would have been.
  void tapOn(Node* overlay, const char* control) { tap(centreOf(FindNamed(overlay, control))); }
};

TEST_F(AboutAndShareTest, AboutShowsTheBuildTextsAndOpensASupportMail) {
  AboutScreenAsset* about = open<AboutScreenAsset>("About");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(labelTexts(about), (std::vector<std::string>{settings::kCreditOne, settings::kCreditTwo,
                                                         settings::kMakerWebAddress, "CONTACT US",
                                                         settings::kCopyright}));
  // The label and its button are separate nodes, so their shared position and drawing order are
  // checked here; nothing else ties the text to the button it names.
  for (Node* child : about->getChildren())
    if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == "CONTACT US") {
      EXPECT_EQ(label->getColor(), (Color3B{27, 105, 0}));
      const Node* button = FindNamed(about, "contactUsButton");
      EXPECT_EQ(label->getPosition(), button->getPosition());
      EXPECT_GE(label->getLocalZOrder(), button->getLocalZOrder()) << "drawn over its button";
    }
  // The pointer leads to a running count, so the same variable reads 0 after the mail tap and 1
  // after the close tap.
  int* removes = countPosts("RemoveAboutScreen");
  tapOn(about, "contactUsButton");
  EXPECT_EQ(lastOpenedURL(), MailtoURL(settings::kSupportMail, settings::kSupportMailSubject));
  EXPECT_EQ(*removes, 0);
  tapOn(about, "popBackButton");
  EXPECT_EQ(*removes, 1);
}

TEST_F(AboutAndShareTest, ShareOpensBothNetworksAndStaysOpen) {
  ShareScreenAsset* share = open<ShareScreenAsset>("Share");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(labelTexts(share), (std::vector<std::string>{"Share", "Tweet"}));
  int* removes = countPosts("RemoveShareScreen");
  tapOn(share, "tweeter");
  // The two builders take their arguments in opposite order: message then address here, address
  // then message for Facebook below.
  EXPECT_EQ(lastOpenedURL(), TweetURL(ShareScreenAsset::kShareMessage, settings::kStorePageURL));
  tapOn(share, "facebook");
  EXPECT_EQ(lastOpenedURL(),
            FacebookShareURL(settings::kStorePageURL, ShareScreenAsset::kShareMessage));
  EXPECT_EQ(*removes, 0) << "sharing leaves the overlay open";
  tapOn(share, "popBackButton");
  EXPECT_EQ(*removes, 1);
}

TEST_F(AboutAndShareTest, HiddenControlsClaimNothing) {
  ShareScreenAsset* share = open<ShareScreenAsset>("Share");
  ASSERT_NE(share, nullptr);
  int* removes = countPosts("RemoveShareScreen");
  FindNamed(share, "popBackButton")->setVisible(false);
  tapOn(share, "popBackButton");
  EXPECT_EQ(*removes, 0);
  FindNamed(share, "tweeter")->setVisible(false);
  // The last URL may be left from earlier, so the test compares it before and after the tap
  // instead of expecting it to be empty.
  const std::string before = lastOpenedURL();
  tapOn(share, "tweeter");
  EXPECT_EQ(lastOpenedURL(), before);
  // A visible control of a hidden overlay is hidden all the same.
  FindNamed(share, "popBackButton")->setVisible(true);
  // The button is visible again by its own flag, so only the hidden parent can be what keeps the
  // count at 0.
  share->setVisible(false);
  tapOn(share, "popBackButton");
  EXPECT_EQ(*removes, 0);
}

}  // namespace
}  // namespace cf::test
