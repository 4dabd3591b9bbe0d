#pragma once
// The first screen: the maker's logo, cross-faded into the publisher's logo,
// then the main menu. Driven only by the scheduler; it takes no input.

#include <string>

#include "runtime/LHScene.h"

namespace cf {

class LHSprite;

class LogoScene : public LHScene {
 public:
  static constexpr const char* kDocumentPath = "Publish/logoScreen.lhplist";

  // Loads kDocumentPath; autoreleased, or nullptr after "SOMETHING WENT
  // WRONG" when the document does not load.
  static LogoScene* createScene();

  bool initWithContentOfFile(const std::string& path) override;

  // Scheduled once, 2 s after loading: starts the cross-fade.
  void ChangeLogo(float dt);
  // Scheduled once, 2 s after the cross-fade began: hands over to the menu.
  void ChangeScene(float dt);

  LHSprite* getMakerLogo() const { return m_makerLogo; }
  LHSprite* getPublisherLogo() const { return m_publisherLogo; }

 private:
  // Non-owning: the scene's own tree owns both.
  LHSprite* m_makerLogo = nullptr;
  LHSprite* m_publisherLogo = nullptr;
};

}  // namespace cf
