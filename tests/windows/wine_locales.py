"""Locales for Wine to take its code pages from, built with localedef under a work folder, so
that the tests need none of the machine's own."""
import subprocess


def made_locale(work, language, charmap):
    """The environment that runs a program in locale `language`.`charmap`, built under `work`."""
    locales = work / "locales"
    name = f"{language}.{charmap}"
    if not (locales / name).exists():
        locales.mkdir(parents=True, exist_ok=True)
        # localedef exits 1 over characters the charmap lacks; the locale is usable.
        subprocess.run(["localedef", "-i", language, "-f", charmap, str(locales / name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LOCPATH": str(locales), "LANG": name, "LC_ALL": name}
