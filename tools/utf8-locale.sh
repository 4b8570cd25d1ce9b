# Sourced by the set-up and the test run. LibreOffice (which builds the report templates and
# makes the reports) cannot write into a folder named outside ASCII (テンプレート) without a UTF-8
# locale, and a fresh system sets none: then C.UTF-8, which the C library always has.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *[Uu][Tt][Ff]-8* | *[Uu][Tt][Ff]8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
