/*
 * Decides what a test's server answers, apart from any transport: Routes::Handle records a
 * request, looks for a waiting fault, then for a route, and returns a Reply. Delay and delivery
 * are only passed along in that Reply, for the caller to act on. One mutex guards routes, faults
 * and recorded requests. The parsing helpers read heads of both whole requests and multipart
 * sections.
 */
#include "tests/support/http_exchange.h"

#include "engine/text.h"

namespace Glimmerax::Testing {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";

// The leading "; " keeps a search for name from matching inside filename: in form-data;
// filename="b"; name="a" it finds "a". Gives an empty string when the parameter is absent.
std::string QuotedParameter(const std::string& field, const std::string& name)
{
    const std::string opening = "; " + name + "=\"";
    const auto found = field.find(opening);
    if (found == std::string::npos)
        return {};
    const auto start = found + opening.size();
    return field.substr(start, field.find('"', start) - start);
}

bool Matches(std::string_view pattern, std::string_view text)
{
    return pattern.ends_with('*') ? text.starts_with(pattern.substr(0, pattern.size() - 1)) : text == pattern;
}

} // namespace

std::string ParseHead(std::string_view head, Engine::HttpFields& fields)
{
    // Only the line feed is cut away here, so the first line keeps a carriage return if it had
    // one.
    const auto lines = Engine::Split(head, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto colon = line.find(':');
        fields.emplace_back(line.substr(0, colon), Engine::Trim(line.substr(colon + 1)));
    }
    return lines.front();
}

std::vector<Engine::MultipartSection> ReceivedRequest::Parts() const
{
    const std::string type = Header("Content-Type");
    const std::string delimiter = "\r\n--" + Engine::ReplaceAll(type.substr(type.find('=') + 1), "\"", "");
    // The first delimiter stands at the very start of the body; the added line break lets it match
    // like the others.
    const std::string text = std::string{LineEnd} + body;

    std::vector<Engine::MultipartSection> parts;
    for (auto start = text.find(delimiter); start != std::string::npos;) {
        start += delimiter.size();
        const auto end = text.find(delimiter, start);
        // The closing delimiter has none after it, so the loop ends here without making a part of
        // it.
        if (end == std::string::npos)
            break;
        const auto headEnd = text.find(HeadEnd, start);
        Engine::HttpFields fields;
        // The section's text begins with the line break after the delimiter. ParseHead thus sees
        // an empty first line, and the headers start at the second, as in a request.
        ParseHead(std::string_view{text}.substr(start, headEnd - start), fields);
        const auto disposition = Engine::FindField(fields, "Content-Disposition").value_or("");
        const auto dataStart = headEnd + HeadEnd.size();
        parts.push_back({QuotedParameter(disposition, "name"), text.substr(dataStart, end - dataStart),
                         QuotedParameter(disposition, "filename"),
                         Engine::FindField(fields, "Content-Type").value_or("")});
        // One delimiter both ends a part and begins the next, so the search resumes on it and not
        // behind it.
        start = end;
    }
    return parts;
}

void Routes::Route(std::string method, std::string path, Handler handler)
{
    const std::scoped_lock lock{m_mutex};
    // Handle takes the first match, so putting new routes in front lets them override older ones.
    m_routes.insert(m_routes.begin(), {std::move(method), std::move(path), std::move(handler)});
}

void Routes::Route(std::string method, std::string path, Reply reply)
{
    Route(std::move(method), std::move(path), [reply = std::move(reply)](const ReceivedRequest&) { return reply; });
}

void Routes::FailNext(std::string method, std::string path, Reply fault, int count)
{
    const std::scoped_lock lock{m_mutex};
    // Added at the back, unlike routes, so that the oldest matching fault is used first.
    m_faults.push_back({std::move(method), std::move(path),
                        [fault = std::move(fault)](const ReceivedRequest&) { return fault; }, count});
}

Reply Routes::Handle(const ReceivedRequest& request)
{
    // Held while the handler runs, which makes handlers take turns. The mutex is recursive, so a
    // handler may itself call Route, FailNext or Requests.
    const std::scoped_lock lock{m_mutex};
    // Recorded before any matching, so requests that meet a fault or get a 404 are listed as well.
    m_requests.push_back(request);
    const auto matches = [&](const Entry& entry) {
        return Matches(entry.method, request.method) && Matches(entry.path, request.Path());
    };
    if (const auto fault = std::ranges::find_if(m_faults, matches); fault != m_faults.end()) {
        Reply reply = fault->handler(request);
        // With a count of 2, the first match leaves 1 and the second reaches 0 and removes the
        // fault.
        if (--fault->remaining == 0)
            m_faults.erase(fault);
        return reply;
    }
    const auto route = std::ranges::find_if(m_routes, matches);
    if (route == m_routes.end())
        return {.status = 404};
    try {
        // Runs a copy: a handler that adds a route shifts the vector, which would move the stored
        // handler while it is running.
        return Handler{route->handler}(request);
    } catch (const std::exception& error) {
        return {.status = 500, .body = error.what()};
    }
}

std::vector<ReceivedRequest> Routes::Requests() const
{
    const std::scoped_lock lock{m_mutex};
    return m_requests;
}

} // namespace Glimmerax::Testing
