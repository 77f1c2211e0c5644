# Where things are installed. Included before any target is made, so every
# install rule below it sees the same folders.
#
# A program and its stand-in driver always share one folder: the program
# finds its driver beside itself ($ORIGIN). On Linux that folder is private
# to the package (lib/<package>), and the commands in bin/ link to it; every
# install(... DESTINATION ${FISCAL_INSTALL_PROGRAMDIR}) of a program or a
# driver therefore lands there, and the ready-made states in states/ beside
# them (drivers/states), where the programs look for them. GNUInstallDirs'
# own folders stay as the user set them.
set(FISCAL_PACKAGE_NAME fiscal-printer-tools)
include(GNUInstallDirs)
if(WIN32)
  # One folder of programs and driver DLLs, side by side, which the zip holds.
  set(FISCAL_INSTALL_PROGRAMDIR ".")
else()
  set(FISCAL_INSTALL_COMMANDDIR "${CMAKE_INSTALL_BINDIR}")
  set(FISCAL_INSTALL_PROGRAMDIR "lib/${FISCAL_PACKAGE_NAME}")
endif()
