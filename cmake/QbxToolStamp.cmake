# cmake -DPROGRAM=FILE -DSTAMP=FILE -P QbxToolStamp.cmake
# Writes the SHA-256 of a program into its stamp, and leaves the stamp as it
# is (its time too) when it holds that already: the data set's rules depend
# on the stamp, so a program relinked to the same bytes reruns none of them.
file(SHA256 "${PROGRAM}" hash)
file(CONFIGURE OUTPUT "${STAMP}" CONTENT "${hash}\n")
