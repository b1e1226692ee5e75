# Strict warnings on the project's own targets only (never on generated or third-party code).
function(tavorin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
