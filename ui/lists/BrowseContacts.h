// The list of contacts; its form is UpdateContacts. Opened by Main on a thread of its own (request None) and
// by the alarm form's contact lookup on the form's thread (request Select): it then answers Completed with
// the chosen contact in the calling thread's Contacts buffer, or Cancelled.
#pragma once

#include "platform/framework/Request.h"

fw::Response BrowseContacts(fw::Request request = fw::Request::None);
