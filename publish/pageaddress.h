#pragma once
// The addresses a published page may link to. A page leaves itself only for the web (http, https) and
// for mail (mailto); anything else (javascript:, data:, file:, a path) gives no link, and the page does
// not repeat it either, since it may name a file of the author's machine.
#include <optional>
#include <string>
#include <string_view>

// The address of a web page option as the page links to it: an http or https address with a host
// ("www.x" counts as "http://www.x"), or a mailto address without the parameters that make a mail
// program attach a local file (WithoutMailAttachments). Nothing for anything else.
std::optional<std::string> PageWebAddress(std::string_view command);

// A mailto address without its "attach", "attachment" and other "attach..." parameters (names
// percent-decoded and compared without regard to letter case, as mail programs read them) and without
// parameters whose value is a file: address. Other addresses are returned unchanged.
std::string WithoutMailAttachments(std::string_view address);
