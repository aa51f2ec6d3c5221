#include "platform/data/MariaDbConnInfo.h"

#include <charconv>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"

namespace lumar {

namespace {

constexpr const char* kKnown = "host, port, user, password, database, socket";

bool IsUri(std::string_view s) { return s.rfind("mysql://", 0) == 0 || s.rfind("mariadb://", 0) == 0; }

[[noreturn]] void Bad(const std::string& what) { throw EDatabaseError("Bad MariaDB connection settings: " + what); }

unsigned PortNumber(std::string_view text) {
    unsigned port = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || port == 0 || port > 65535)
        Bad("the port must be a number from 1 to 65535, not \"" + MessageValue(text) + "\"");
    return port;
}

void SetHost(TMariaDbSettings& s, std::string_view host) {
    if (!host.empty() && host[0] == '/')
        s.Socket = host;
    else
        s.Host = host;
}

void Apply(TMariaDbSettings& s, std::string_view key, std::string value) {
    if (key == "host")
        SetHost(s, value);
    else if (key == "port")
        s.Port = PortNumber(value);
    else if (key == "user")
        s.User = std::move(value);
    else if (key == "password") {
        s.Password = std::move(value);
        s.HasPassword = true;
    } else if (key == "database" || key == "dbname" || key == "db")
        s.Database = std::move(value);
    else if (key == "socket")
        s.Socket = std::move(value);
    else
        Bad("unknown setting \"" + MessageValue(key) + "\" (known: " + kKnown + ")");
}

TMariaDbSettings ParseUri(std::string_view s) {
    TMariaDbSettings r;
    std::string_view rest = s.substr(s.find("://") + 3);
    std::string_view query;
    if (const size_t q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    std::string_view path;
    if (const size_t slash = rest.find('/'); slash != std::string_view::npos) {
        path = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
    }
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) {
        std::string_view userInfo = rest.substr(0, at);
        rest = rest.substr(at + 1);
        const size_t colon = userInfo.find(':');
        r.User = PercentDecoded(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) {
            r.Password = PercentDecoded(userInfo.substr(colon + 1));
            r.HasPassword = true;
        }
    }
    // host, host:port, [v6 address]:port
    std::string_view host = rest, port;
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) Bad("the host \"" + MessageValue(rest) + "\" lacks its closing ']'");
        host = rest.substr(1, close - 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') Bad("unexpected \"" + MessageValue(after) + "\" after the host");
            port = after.substr(1);
        }
    } else if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    SetHost(r, PercentDecoded(host));
    if (!port.empty()) r.Port = PortNumber(port);
    r.Database = PercentDecoded(path);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        std::string_view param = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (param.empty()) continue;
        const size_t eq = param.find('=');
        if (eq == std::string_view::npos) Bad("the parameter \"" + MessageValue(param) + "\" has no value");
        Apply(r, PercentDecoded(param.substr(0, eq)), PercentDecoded(param.substr(eq + 1)));
    }
    return r;
}

}  // namespace

TMariaDbSettings ParseMariaDbSettings(std::string_view text) {
    if (IsUri(text)) return ParseUri(text);
    TMariaDbSettings r;
    if (text.find('=') == std::string_view::npos) {
        // A bare word: the database on the local server.
        std::string_view word = text;
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        r.Database = word;
        return r;
    }
    std::string stray;
    const std::vector<TKeywordSetting> settings = KeywordSettings(text, &stray);
    if (!stray.empty())
        Bad("\"" + MessageValue(RedactMariaDbPasswords(stray, text)) + "\" is no setting=value pair (known: " + kKnown +
            ")");
    for (const TKeywordSetting& setting : settings) Apply(r, setting.Key, setting.Text);
    return r;
}

std::vector<TTextSpan> MariaDbPasswordSpans(std::string_view text) { return PasswordSpans(text, IsUri(text)); }

std::string RedactMariaDbPasswords(std::string_view text, std::string_view conninfo) {
    return RedactSpans(text, conninfo, MariaDbPasswordSpans(conninfo));
}

void BlankMariaDbPasswords(char* conninfo) { BlankSpans(conninfo, MariaDbPasswordSpans(conninfo)); }

}  // namespace lumar
