// Which addresses a transfer may reach: the shared rule, and the curl client following (or
// refusing) redirects from a loopback server.
#include <gtest/gtest.h>

#include <future>

#include "crosspromo/loopback_server.h"
#include "platform/curl/curl_http_client.h"
#include "platform/server_address.h"

namespace bm {
namespace {

using test::LoopbackServer;

TEST(TransportRule, HttpsAnywherePlainHttpOnlyToLoopbackAndNeverAfterHttps) {
  struct Case {
    const char* url;
    // Whether https was already used earlier in the same transfer, as in a chain of redirects.
    bool afterHttps;
    bool allowed;
  };
  // The same loopback address passes or fails by afterHttps alone. Hosts are matched as written,
  // without regard to case: a shortened loopback address and a longer name that starts with one
  // are both refused.
  const Case cases[] = {
      {"https://promo.example.com/x", false, true},
      {"HTTPS://Promo.Example.com/x", true, true},
      {"http://127.0.0.1:8080/x", false, true},
      {"HTTP://LOCALHOST/x", false, true},
      {"http://[::1]:99/", false, true},
      {"http://127.0.0.1/x", true, false},   // plain http once https was used
      {"HTTP://LOCALHOST/x", true, false},
      {"http://promo.example.com/x", false, false},
      {"http://127.0.0.1.example.com/", false, false},
      {"http://127.1/", false, false},
      {"http://10.0.0.1/", false, false},
      {"ftp://127.0.0.1/x", false, false},
      {"file://localhost/etc/passwd", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto address = parseServerAddress(c.url);
    // The ftp and file addresses must parse too, so that it is the rule that refuses them and not
    // the parser.
    ASSERT_TRUE(address);
    // A result from refusedTransport means refusal, hence the negation.
    EXPECT_EQ(!refusedTransport(*address, c.afterHttps), c.allowed);
  }
  // These fail earlier, in parsing: a user part, an empty host, no scheme.
  EXPECT_FALSE(parseServerAddress("http://user@127.0.0.1/"));
  EXPECT_FALSE(parseServerAddress("http:///x"));
  EXPECT_FALSE(parseServerAddress("127.0.0.1"));
}

// Makes the callback interface blocking. The promise is captured by reference, which holds because
// get() does not return before the callback has set it.
HttpResult fetch(CurlHttpClient& http, const std::string& url) {
  std::promise<HttpResult> done;
  auto result = done.get_future();
  http.fetch(url, [&](HttpResult r) { done.set_value(std::move(r)); });
  return result.get();
}

TEST(CurlRedirects, FollowedOnLoopbackAndRefusedOffIt) {
  LoopbackServer server;
  LoopbackServer other;  // a second loopback host:port
  const std::string b = server.base();
  server.redirect("/to-b", 302, "/b");
  server.route("/b", {200, "bee"});
  server.redirect("/to-other", 301, other.base() + "/c");
  other.route("/c", {200, "sea"});
  server.redirect("/to-plain-elsewhere", 302, "http://192.0.2.7/x");
  server.redirect("/to-ftp", 307, "ftp://127.0.0.1/x");
  server.redirect("/loop", 302, "/loop");
  server.redirect("/to-escapes", 302, "http://192.0.2.7/\x1b[2J" + std::string(60000, 'a'));

  CurlHttpClient http;
  HttpResult r = fetch(http, b + "/to-b");
  EXPECT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.body, "bee");
  r = fetch(http, b + "/to-other");
  EXPECT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.body, "sea");

  for (const char* path : {"/to-plain-elsewhere", "/to-ftp"}) {
    SCOPED_TRACE(path);
    r = fetch(http, b + path);
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->find("refused a redirect"), std::string::npos) << *r.error;
    EXPECT_TRUE(r.body.empty());
  }
  // The refused address is told escaped and bounded (it went in raw, a 60 KB line).
  r = fetch(http, b + "/to-escapes");
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->find('\x1b'), std::string::npos) << *r.error;
  EXPECT_LT(r.error->size(), 500u);
  r = fetch(http, b + "/loop");
  ASSERT_TRUE(r.error);
  EXPECT_NE(r.error->find("redirects"), std::string::npos) << *r.error;
  EXPECT_EQ(server.hits("/loop"), 6);  // the first answer and five redirects

  // The first address is held to the same rule.
  r = fetch(http, "http://192.0.2.7/x");
  ASSERT_TRUE(r.error);
  EXPECT_NE(r.error->find("refused the address"), std::string::npos) << *r.error;
}

}  // namespace
}  // namespace bm
