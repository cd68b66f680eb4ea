# The site's font licence (font-licence.txt): the word on the site's copy of
# the font (NOTICE, with @ORIGINAL@ for the original's path) and then the
# font's licence as its package has it (LICENCE). Run by cmake/web/site.cmake.
#   cmake -DNOTICE=... -DLICENCE=... -DORIGINAL=... -DOUTPUT=... -P FontLicence.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${NOTICE} notice)
string(REPLACE "@ORIGINAL@" "${ORIGINAL}" notice "${notice}")
file(READ ${LICENCE} licence)
file(WRITE ${OUTPUT} "${notice}\n${licence}")
