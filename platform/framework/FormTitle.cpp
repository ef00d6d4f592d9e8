/*
 * Turns a form's request into its fixed window caption; a Delete gets none, as it opens no form
 * window.
 */
#include "platform/framework/FormTitle.h"

namespace fw {

std::string formTitle(Request request) {
    switch (request) {
    case Request::View:
        return "View Record";
    case Request::Insert:
        return "Record Will Be Added";
    case Request::Change:
        return "Record Will Be Changed";
    default:
        return {};
    }
}

} // namespace fw
