#include "platform/data/PgConnInfo.h"

namespace lumar {

namespace {

bool IsUri(std::string_view s) { return s.rfind("postgresql://", 0) == 0 || s.rfind("postgres://", 0) == 0; }

}  // namespace

std::vector<TTextSpan> PgPasswordSpans(std::string_view conninfo) { return PasswordSpans(conninfo, IsUri(conninfo)); }

std::string RedactPgPasswords(std::string_view text, std::string_view conninfo) {
    return RedactSpans(text, conninfo, PgPasswordSpans(conninfo));
}

void BlankPgPasswords(char* conninfo) { BlankSpans(conninfo, PgPasswordSpans(conninfo)); }

}  // namespace lumar
