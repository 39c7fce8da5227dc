// The local zone's name as TZ gives it, which strftime's %Z writes.
#ifndef TALVENORZV_ZONE_NAME_H
#define TALVENORZV_ZONE_NAME_H

#include <stdbool.h>
#include <stddef.h>

// The name of the zone's standard time, or of its summer time where
// summerTime is true and TZ names one, into name; false where TZ is not
// set or not in the form <name><offset>[<name>[<offset>][,<rules>]], whose
// names are three letters or more or any text between < and >.
bool talvenorzv_zone_name(bool summerTime, char* name, size_t size);

#endif
