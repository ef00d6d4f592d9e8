// What a caller asks of a form or a list, and what it answers. A form runs on its caller's thread and works
// on that thread's record buffer, so the request and the response are all that pass between them.
#pragma once

namespace fw {

enum class Request { None, View, Insert, Change, Delete, Select };

enum class Response { None, Completed, Cancelled };

} // namespace fw
