#pragma once
// Sharing, rating and contact on a desktop: each builds the web address of
// the service (a network's share page, the maker's page, a mailto link) and
// hands it to the system browser or mail program through openURL. Nothing
// waits for an answer. Every text is percent-encoded into the address.

#include <string>

namespace cf {

// RFC 3986 percent-encoding of UTF-8 bytes: letters, digits and "-._~" stay,
// every other byte becomes %XX (upper-case hex); a space is %20.
std::string UrlEncode(const std::string& text);

// Facebook's web share page for `link`, the description as the quote. The
// title, caption and picture of a native share have no place in it.
std::string FacebookShareURL(const std::string& link, const std::string& description);
// Twitter's tweet page with the text and `link`.
std::string TweetURL(const std::string& text, const std::string& link);
// "mailto:" the address, with an encoded subject.
std::string MailtoURL(const std::string& address, const std::string& subject);

// The platform share service: a Facebook post (title, link, description,
// caption, image) and a tweet (text, title, image). On a desktop both open
// the network's share page; the image stays behind (the page shows the
// link's own picture).
void ShareOnFacebook(const std::string& title, const std::string& link,
                     const std::string& description, const std::string& caption,
                     const std::string& image);
void ShareOnTwitter(const std::string& text, const std::string& title, const std::string& image);

// The about overlay's contact control: a mail to the support address.
void OpenSupportMail();
// The rate button: the maker's page.
void OpenMakerPage();

}  // namespace cf
