// Fetching from real servers on the loopback address, good and bad ones.
#include "platform/windows/url_fetch_windows.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include "tests/windows/http_server.h"

namespace tarvo {
namespace {

using test::HttpServer;
using test::Ok;

class UrlFetchTest : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data{};
    ASSERT_EQ(WSAStartup(0x0202, &data), 0);
  }
  void TearDown() override { WSACleanup(); }

  std::optional<std::string> Fetch(const std::string& url) {
    request_.url = url;
    return fetch_.Fetch(request_);
  }

  WindowsUrlFetch fetch_;
  FetchRequest request_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(UrlFetchTest, BringsTheBodyByteForByte) {
  std::string body = "<r>\r\n\t<a>1</a>\n</r>";
  for (int value = 0; value < 256; ++value) body += static_cast<char>(value);
  HttpServer server([&](const std::string&) { return Ok(body); });
  EXPECT_EQ(Fetch(server.Url("/folder/x.xml?a=1&b=2")), body);
  ASSERT_EQ(server.Heads().size(), 1u);
  EXPECT_EQ(server.Heads()[0].substr(0, server.Heads()[0].find("\r\n")),
            "GET /folder/x.xml?a=1&b=2 HTTP/1.1");
  EXPECT_FALSE(Contains(server.Heads()[0], "Authorization"));
}

TEST_F(UrlFetchTest, TakesTheProtocolForAUrlWithoutAScheme) {
  HttpServer server([](const std::string&) { return Ok("text"); });
  request_.protocol = 4;
  EXPECT_EQ(Fetch(server.Url("/x").substr(7)), "text");
  request_.protocol = 5;
  EXPECT_FALSE(Fetch(server.Url("/x").substr(7)).has_value()) << "a plain server speaks no HTTPS";
}

TEST_F(UrlFetchTest, BringsAnEmptyBody) {
  HttpServer server([](const std::string&) { return Ok(""); });
  EXPECT_EQ(Fetch(server.Url("/")), "");
}

TEST_F(UrlFetchTest, BringsTenMegabytes) {
  std::string body(10 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i % 251);
  HttpServer server([&](const std::string&) { return Ok(body); });
  EXPECT_TRUE(Fetch(server.Url("/large")) == body);
}

TEST_F(UrlFetchTest, BringsABodyOfUnannouncedLength) {
  HttpServer server([](const std::string&) {
    return std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end");
  });
  EXPECT_EQ(Fetch(server.Url("/")), "until the end");
}

TEST_F(UrlFetchTest, AsksEveryTimeAnew) {
  int answers = 0;
  HttpServer server([&](const std::string&) { return Ok(std::to_string(++answers)); });
  EXPECT_EQ(Fetch(server.Url("/same")), "1");
  EXPECT_EQ(Fetch(server.Url("/same")), "2");
}

/// Wants user "tarvo", password "launch me".
std::string Guarded(const std::string& head) {
  if (Contains(head, "Authorization: Basic dGFydm86bGF1bmNoIG1l\r\n")) return Ok("secret");
  return "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
         "Content-Length: 6\r\nConnection: close\r\n\r\nrefuse";
}

TEST_F(UrlFetchTest, GivesUserNameAndPasswordWhenAsked) {
  HttpServer server(Guarded);
  request_.userName = "tarvo";
  request_.password = "launch me";
  EXPECT_EQ(Fetch(server.Url("/guarded")), "secret");
  ASSERT_FALSE(server.Heads().empty());
  EXPECT_FALSE(Contains(server.Heads()[0], "Authorization")) << "unasked";
}

TEST_F(UrlFetchTest, GivesTheCredentialsOfTheUrl) {
  HttpServer server(Guarded);
  const std::string host = server.Url("/guarded").substr(7);
  EXPECT_EQ(Fetch("http://tarvo:launch%20me@" + host), "secret");
  for (const std::string& head : server.Heads()) {
    EXPECT_TRUE(head.starts_with("GET /guarded HTTP/1.1\r\n")) << head;
  }
  EXPECT_FALSE(Fetch("http://tarvo:wrong@" + host).has_value());
  request_.userName = "other";
  const std::size_t asked = server.Heads().size();
  EXPECT_FALSE(Fetch("http://tarvo:launch%20me@" + host).has_value());
  EXPECT_EQ(server.Heads().size(), asked) << "a request that contradicts itself is not made";
}

TEST_F(UrlFetchTest, LooksForTheSchemeAtTheBeginningAlone) {
  HttpServer server([](const std::string&) { return Ok("text"); });
  EXPECT_EQ(Fetch(server.Url("/x?next=http://other/").substr(7)), "text");
  ASSERT_EQ(server.Heads().size(), 1u);
  EXPECT_TRUE(server.Heads()[0].starts_with("GET /x?next=http://other/ HTTP/1.1\r\n"));
}

TEST_F(UrlFetchTest, AWrongPasswordBringsNothing) {
  HttpServer server(Guarded);
  request_.userName = "tarvo";
  request_.password = "wrong";
  EXPECT_FALSE(Fetch(server.Url("/guarded")).has_value());
  EXPECT_LE(server.Heads().size(), 4u);
}

TEST_F(UrlFetchTest, NoPasswordBringsNothing) {
  HttpServer server(Guarded);
  EXPECT_FALSE(Fetch(server.Url("/guarded")).has_value());
}

TEST_F(UrlFetchTest, GoesThroughTheProxy) {
  HttpServer proxy([](const std::string&) { return Ok("by proxy"); });
  request_.proxy = "127.0.0.1:" + std::to_string(proxy.Port());
  EXPECT_EQ(Fetch("http://nowhere.invalid/x.xml"), "by proxy");
  ASSERT_EQ(proxy.Heads().size(), 1u);
  EXPECT_TRUE(proxy.Heads()[0].starts_with("GET http://nowhere.invalid")) << proxy.Heads()[0];
  EXPECT_TRUE(Contains(proxy.Heads()[0], "/x.xml HTTP/1.1\r\n")) << proxy.Heads()[0];
}

TEST_F(UrlFetchTest, AServerThatAnswersTooLateBringsNothingInTime) {
  const HttpServer* itself = nullptr;
  HttpServer server([&](const std::string&) {
    itself->WaitForEnd(20000);
    return Ok("late");
  });
  itself = &server;
  request_.requestTimeout = 1;
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(Fetch(server.Url("/late")).has_value());
  EXPECT_LT(GetTickCount64() - start, 5000u);
}

TEST_F(UrlFetchTest, AServerWithinItsTimeIsWaitedFor) {
  const HttpServer* itself = nullptr;
  HttpServer server([&](const std::string&) {
    itself->WaitForEnd(300);
    return Ok("in time");
  });
  itself = &server;
  request_.requestTimeout = 20;
  EXPECT_EQ(Fetch(server.Url("/slow")), "in time");
  request_.requestTimeout = 0;
  EXPECT_EQ(Fetch(server.Url("/slow")), "in time") << "0 is no limit";
}

TEST_F(UrlFetchTest, ABodyThatEndsHalfWayBringsNothing) {
  HttpServer server([](const std::string&) {
    const std::string whole = Ok(std::string(100000, 'x'));
    return whole.substr(0, whole.size() - 50000);
  });
  EXPECT_FALSE(Fetch(server.Url("/half")).has_value());
}

TEST_F(UrlFetchTest, AHeadThatEndsHalfWayBringsNothing) {
  HttpServer server([](const std::string&) { return std::string("HTTP/1."); });
  EXPECT_FALSE(Fetch(server.Url("/half-head")).has_value());
}

TEST_F(UrlFetchTest, AnErrorPageIsNoBody) {
  HttpServer server([](const std::string&) {
    return std::string(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone");
  });
  EXPECT_FALSE(Fetch(server.Url("/gone")).has_value());
}

TEST_F(UrlFetchTest, ARedirectionIsFollowed) {
  HttpServer server([](const std::string& head) {
    if (head.starts_with("GET /there ")) return Ok("there");
    return std::string(
        "HTTP/1.1 302 Found\r\nLocation: /there\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  EXPECT_EQ(Fetch(server.Url("/here")), "there");
}

TEST_F(UrlFetchTest, WhatIsNoHttpUrlBringsNothing) {
  for (const char* url : {"", "ftp://127.0.0.1/x", "http://", "file:///c:/x", "http:///x"}) {
    EXPECT_FALSE(Fetch(url).has_value()) << url;
  }
}

TEST_F(UrlFetchTest, APortWithoutAServerBringsNothing) {
  int port = 0;
  {
    port = HttpServer([](const std::string&) { return Ok(""); }).Port();
  }
  request_.requestTimeout = 10;
  EXPECT_FALSE(Fetch("http://127.0.0.1:" + std::to_string(port) + "/").has_value());
}

}  // namespace
}  // namespace tarvo
