// The maintenance list of the FTP profiles, on a thread of its own; its form is UpdateFTPProfiles.
#pragma once

void BrowseFTPProfiles();
