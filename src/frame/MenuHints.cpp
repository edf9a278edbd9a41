#include "frame/MenuHints.h"

#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

wxMenuItem* AppendWithKeyHint(wxMenu* menu, int id, const wxString& label)
{
    wxMenuItem* item = menu->Append(id, label.BeforeFirst('\t'));
    // The full text for whoever asks the item, without the toolkit parsing it again.
    item->wxMenuItemBase::SetItemLabel(label);
    const wxString hint = label.AfterFirst('\t');
#ifdef __WXGTK__
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* text = widget ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (hint.empty() || !text)
        return item;
    // The item's text keeps its own label; the hint goes to the right of it, dimmed as GTK
    // dims accelerators.
    g_object_ref(text);
    gtk_container_remove(GTK_CONTAINER(widget), text);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_pack_start(GTK_BOX(row), text, TRUE, TRUE, 0);
    g_object_unref(text);
    GtkWidget* keys = gtk_label_new(hint.utf8_str());
    gtk_widget_set_margin_start(keys, 24);
    gtk_widget_set_opacity(keys, 0.55);
    gtk_box_pack_end(GTK_BOX(row), keys, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(widget), row);
    gtk_widget_show_all(row);
#else
    (void)hint;
#endif
    return item;
}
