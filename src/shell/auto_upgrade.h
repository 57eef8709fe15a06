#pragma once

namespace tn {

// The check for a newer published version after each successful login. Without a patch
// database (setting PatchDB/Server) there is nothing to ask: one log line and back.
// True when the check ran to its end, false after an error. A started installer ends the
// program, so it may not return at all.
bool VLM_자동_업그레이드();

} // namespace tn
