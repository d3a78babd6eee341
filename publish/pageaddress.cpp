#include "publish/pageaddress.h"

#include "support/textroutines.h"

#include <vector>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Whether a mail parameter can make the mail program read a local file.
bool NamesLocalFile(std::string_view parameter) {
    const std::size_t equals = parameter.find('=');
    const std::string name = Trim(PercentDecoded(parameter.substr(0, equals)));
    if (StartsWithText(name, "attach"))
        return true;
    if (equals == std::string_view::npos)
        return false;
    const std::string value = Trim(PercentDecoded(parameter.substr(equals + 1)));
    return StartsWithText(value, "file:");
}

} // namespace

std::string WithoutMailAttachments(std::string_view address) {
    const std::size_t query = address.find('?');
    if (!StartsWithText(address, "mailto:") || query == std::string_view::npos)
        return std::string(address);
    std::string out(address.substr(0, query));
    std::string_view rest = address.substr(query + 1);
    bool first = true;
    while (true) {
        const std::size_t amp = rest.find('&');
        const std::string_view parameter = rest.substr(0, amp);
        if (!parameter.empty() && !NamesLocalFile(parameter)) {
            out += first ? '?' : '&';
            out += parameter;
            first = false;
        }
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return out;
}

std::optional<std::string> PageWebAddress(std::string_view command) {
    std::string text = Trim(command);
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    if (StartsWithText(text, "www."))
        text = "http://" + text;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithText(text, scheme)) {
            const std::string_view host = std::string_view(text).substr(scheme.size());
            if (host.empty() || host.front() == '/' || host.front() == '?' || host.front() == '#')
                return std::nullopt;
            return text;
        }
    }
    if (StartsWithText(text, "mailto:") && text.size() > 7 && text[7] != '?')
        return WithoutMailAttachments(text);
    return std::nullopt;
}
