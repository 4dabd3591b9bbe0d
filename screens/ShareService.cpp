/*
 * Turns share, mail and page requests into addresses and passes them to openURL. The builders only
 * assemble strings, so they can be checked without opening anything; the functions below them add
 * the game's settings.
 */
#include "screens/ShareService.h"

#include "engine/platform/Device.h"
#include "game/BuildSettings.h"

namespace cf {

std::string UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // One byte becomes at most three characters, so the loop never has to reallocate.
  out.reserve(text.size() * 3);
  // Unsigned, because a UTF-8 byte above 127 could be negative as a plain char and would then
  // index outside kHex.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      // High half first: '!' is 0x21 and becomes "%21".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string FacebookShareURL(const std::string& link, const std::string& description) {
  return "https://www.facebook.com/sharer/sharer.php?u=" + UrlEncode(link) +
         "&quote=" + UrlEncode(description);
}

std::string TweetURL(const std::string& text, const std::string& link) {
  return "https://twitter.com/intent/tweet?text=" + UrlEncode(text) + "&url=" + UrlEncode(link);
}

std::string MailtoURL(const std::string& address, const std::string& subject) {
  return "mailto:" + address + "?subject=" + UrlEncode(subject);
}

void ShareOnFacebook(const std::string&, const std::string& link, const std::string& description,
                     const std::string&, const std::string&) {
  openURL(FacebookShareURL(link, description));
}

void ShareOnTwitter(const std::string& text, const std::string&, const std::string&) {
  openURL(TweetURL(text, settings::kStorePageURL));
}

void OpenSupportMail() {
  openURL(MailtoURL(settings::kSupportMail, settings::kSupportMailSubject));
}

void OpenMakerPage() {
  openURL(settings::kMakerPageURL);
}

}  // namespace cf
