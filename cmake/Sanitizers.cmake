if(PLINDOR_SANITIZE)
  # Any report fails the run: no recovery, so CTest sees a non-zero exit.
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
if(PLINDOR_FUZZ)
  # Coverage feedback from the libraries too, not only from the fuzz targets'
  # own files; without it libFuzzer is blind inside the readers.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
