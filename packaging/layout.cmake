# Where things are installed. Included before any target is made, so every
# install rule below it sees the same folders.
#
# A program and its stand-in driver always share one folder: the program
# finds its driver beside itself ($ORIGIN). On Linux that folder is private
# to the package (lib/<package>), and the commands in bin/ link to it; every
# install(... DESTINATION ${CMAKE_INSTALL_BINDIR}) of a program or a driver
# therefore lands there, and the ready-made states in states/ beside them
# (drivers/states), where the programs look for them.
set(FISCAL_PACKAGE_NAME fiscal-printer-tools)
include(GNUInstallDirs)
if(WIN32)
  # One folder of programs and driver DLLs, side by side, which the zip holds.
  set(CMAKE_INSTALL_BINDIR ".")
else()
  set(FISCAL_INSTALL_COMMANDDIR "${CMAKE_INSTALL_BINDIR}")
  set(CMAKE_INSTALL_BINDIR "lib/${FISCAL_PACKAGE_NAME}")
endif()
