/* The mark our stand-in drivers carry in their files, so that a tool can
 * tell the virtual printer from a real one (a vendor's driver never holds
 * it) before it makes calls that a real printer records for good. */
#ifndef STANDIN_H
#define STANDIN_H

#define DRIVER_STAND_IN_MARK "fiscal-printer-tools: virtual fiscal printer stand-in driver"

#endif
